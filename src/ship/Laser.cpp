/*
 * Spends one amount of energy to hit every Kipick in the quadrant. LaserCommand passes the guard,
 * checks that there is a target, asks for the intensity and hands it to FireLaser, which pays and
 * then runs FireAt on each occupied slot. The intensity is not divided among the targets: each one
 * faces it in full. A refusal leaves a pending message and spends no energy.
 */
#include "ship/Laser.h"

#include <cmath>

#include "console/Palette.h"
#include "console/Text.h"
#include "screens/Input.h"
#include "screens/Looks.h"
#include "screens/Messages.h"
#include "screens/SectorView.h"
#include "ship/CommandGuard.h"
#include "ship/KipickHits.h"

namespace {

uint16_t AskIntensity(GameState& g) {
  ClearMessageArea(g);
  g.con.MoveCursor(1, 12);
  g.con.SetForeground(kGreen);
  // TRANSLATORS: "Super Death fire intensity ? ", the first words in green.
  g.con.WriteText(g.con.Say(Tr("col 20", "Super Death fire "_cp)));
  g.con.SetForeground(kLightGrey);
  g.con.WriteText(g.con.Say(Tr("col 14", "intensity ? "_cp)));
  return ReadInColour(g, kRed, ReadCommandNumber);
}

void FlashTarget(GameState& g, const KipickSlot& k) {
  const Settings& s = g.settings;
  uint8_t glyph = KipickGlyph(g, k);
  DrawAtSector(g, g.SectX, g.SectY, s.Code_Endurci, look::kFiring);
  DrawAtSector(g, k.X, k.Y, glyph, look::kTargeted);
  SetCellColours(g, false);
  g.con.Pause(20);
  WriteAtSector(g, g.SectX, g.SectY, s.Code_Endurci);
  WriteAtSector(g, k.X, k.Y, glyph);
  UseLook(g.con, look::kPlainText);
}

// What the target loses: the intensity less half its shield, spread over all four
// coordinates (not their differences), times a factor of 2.7 to 3.6.
int64_t LaserLoss(GameState& g, const KipickSlot& k, uint16_t intensity) {
  double d = std::sqrt(double(g.SectX * g.SectX + g.SectY * g.SectY + k.X * k.X + k.Y * k.Y));
  int s = k.Shield / 2;
  // An intensity below half the shield does nothing. With the ship at (1, 1), a Kipick at (7, 7)
  // and Shield 100, d is 10 and s is 50, so intensity 250 gives h = 200 / 10 = 20; a draw of 3
  // makes f 3.0 and the loss 60.
  int64_t h = intensity >= s ? std::llround((intensity - s) / d) : 0;
  if (h > intensity) h = intensity;
  double f = g.Random(10) / 10.0 + 2.7;
  return std::llround(static_cast<double>(h) * f);
}

void FireAt(GameState& g, int slot, uint16_t intensity) {
  KipickSlot& k = g.KipickTable[slot];
  FlashTarget(g, k);
  int64_t remainder = int64_t{k.Energy} + k.Shield - LaserLoss(g, k, intensity);
  ResplitKipick(k, remainder);
  // A remainder of exactly 0 is not a kill.
  if (remainder < 0)
    DestroyKipick(g, slot, hit::kLaser.where);
  else
    ReportKipickDamage(g, slot, hit::kLaser);
}

}  // namespace

void LaserCommand(GameState& g) {
  if (!CommandGuard(g, 4)) return;
  if (GetQuadrant(g, g.QuadX, g.QuadY).kipicks == 0) {
    SetPendingMessage(g, g.con.Say(Tr("col 40 centred", "* * * No Kipick here * * *"_cp)));
    return;
  }
  FireLaser(g, AskIntensity(g));
}

void FireLaser(GameState& g, uint16_t intensity) {
  if (intensity > g.OtherEnergy) {  // signed: a negative OtherEnergy refuses every intensity
    SetPendingMessage(g, g.con.Say(Tr("col 40 centred", "Not enough energy, Sir"_cp)));
    return;
  }
  // The test above keeps intensity within OtherEnergy, so the result cannot go below 0.
  g.OtherEnergy = static_cast<int16_t>(g.OtherEnergy - intensity);
  for (int slot = 1; slot <= 10; ++slot) {
    // X at 0 marks a free slot; slots are numbered from 1.
    if (g.KipickTable[slot].X == 0) continue;
    FireAt(g, slot, intensity);
    if (g.GameOver) return;
  }
  g.RedrawWanted = 1;
  g.TurnUsed = 1;
}
