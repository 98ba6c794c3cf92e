#include "kipick/KipickTorpedo.h"

#include <cmath>
#include <numbers>
#include <string>

#include "console/Numbers.h"
#include "console/Text.h"
#include "core/Quadrant.h"
#include "hazards/EndurciHits.h"
#include "kipick/ShotReport.h"
#include "screens/Looks.h"
#include "screens/Messages.h"
#include "screens/SectorView.h"
#include "ship/KipickHits.h"
#include "ship/Movement.h"
#include "ship/Torpedo.h"

using namespace kipick;

namespace {

constexpr double kPi = std::numbers::pi;

// The five flashes of a strike in yellow, and what the cell shows after them.
void Struck(GameState& g, int x, int y, uint8_t glyph, uint8_t settled) {
  FlashTorpedoStrike(g, x, y, glyph, kYellow, kYellow);
  DrawSettled(g, x, y, settled);
}

void StrikeStar(GameState& g, int x, int y) {
  Struck(g, x, y, g.settings.Code_Etoile, ' ');
  RemoveStar(g, x, y);
}

void StrikeBase(GameState& g, int x, int y) {
  Struck(g, x, y, g.settings.Code_Base, ' ');
  // The base refuels the Endurci wherever it is, as if it had docked.
  ConsumeBase(g, static_cast<uint8_t>(x), static_cast<uint8_t>(y), kEmpty);
}

void StrikeProtectedEndurci(GameState& g, int x, int y) {
  FlashTorpedoStrike(g, x, y, g.settings.Code_EndurciProtection, kLightRed, kYellow);
  DrawAtSector(g, x, y, g.settings.Code_EndurciProtection, Look{kBlack, kBrown});
  UseLook(g.con, look::kPlainText);
}

void StrikeKipickDur(GameState& g, int x, int y) {
  // Its hull turns the torpedo: it is only drawn back.
  SetCellColours(g, SectorViewDark(g));
  WriteAtSector(g, x, y, g.settings.Code_KipickDur);
}

void StrikeEndurci(GameState& g, int x, int y) {
  Struck(g, x, y, g.settings.Code_Endurci, g.settings.Code_Endurci);
  ClearMessageArea(g);
  if (g.ShieldEnergy >= int{kTorpedoStrength}) {
    g.ShieldEnergy = static_cast<int16_t>(g.ShieldEnergy - kTorpedoStrength);
    ReportShotAbsorbed(g,
                       // TRANSLATORS: the quadrant's coordinates (1 to 10); "tire avec " follows.
                       g.con.Say(Tr("col 19 %=2", "Kipick en (%s-%s) "_cp),
                                 {NumberText(g.QuadX), NumberText(g.QuadY)}),
                       g.con.Say(Tr("col 9", " torpille"_cp)), kShieldAt, kEnergyAt);
  } else {
    g.con.MoveCursor(1, 11);
    g.con.SetForeground(kLightGrey);
    g.con.WriteSaid(
        // TRANSLATORS: the quadrant's coordinates (1 to 10), then the red "tire".
        Tr("col 40 %=2,2,6", "Kipick en (%1$s-%2$s) sectors %3$s, Sir"_cp),
        {{NumberText(g.QuadX), kLightGrey},
         {NumberText(g.QuadY), kLightGrey},
         {g.con.Say(kFires), kRed}});
    g.con.WriteNewLine();
    ShieldBreach(g, kTorpedoStrength);
    UseLook(g.con, look::kPlainText);
  }
  g.con.Pause(g.settings.Wait);
}

void StrikeKipick(GameState& g, int x, int y) {
  Struck(g, x, y, g.settings.Code_Kipick, g.settings.Code_Kipick);
  HitKipick(g, static_cast<uint8_t>(x), static_cast<uint8_t>(y), kTorpedoStrength, hit::kKipick);
}

// Dispatches on the grid code, not on what is displayed, so it also works when the sector view is
// dark.
void Strike(GameState& g, int x, int y) {
  switch (g.SectorGrid[x][y]) {
    case kStar:
      StrikeStar(g, x, y);
      break;
    case kBase:
      StrikeBase(g, x, y);
      break;
    case kEndurciProtected:
      StrikeProtectedEndurci(g, x, y);
      break;
    case kKipickDur:
      StrikeKipickDur(g, x, y);
      break;
    case kEndurci:
      StrikeEndurci(g, x, y);
      break;
    case kKipick:
      StrikeKipick(g, x, y);
      break;
    default:
      break;
  }
}

// Sector by sector from the Kipick's cell until the torpedo leaves the grid or meets something.
void TorpedoFlight(GameState& g, const KipickSlot& k, double a) {
  const int x = k.X, y = k.Y;
  const uint8_t glyph = KipickGlyph(g, k);
  int tX = x, tY = y;
  for (int i = 1;;) {
    int pX = tX, pY = tY;
    tX = x + static_cast<int>(std::lround(std::cos(a) * i));
    tY = y + static_cast<int>(std::lround(std::sin(a) * i));
    if (!InsideQuadrant(tX, tY)) {
      BlankInView(g, pX, pY);
      return;
    }
    DrawTorpedoStep(g, pX, pY, tX, tY, x, y, glyph);
    if (g.SectorGrid[tX][tY] == kEmpty) {
      if (++i <= kTorpedoRange) continue;
      return;
    }
    Strike(g, tX, tY);
    if (!g.GameOver) BlankInView(g, pX, pY);
    return;
  }
}

}  // namespace

double AimedTorpedoAngle(int x, int y, int sectX, int sectY) {
  // Same row: the quotient below would divide by zero, so the shot goes straight up or down.
  if (y == sectY) return sectX > x ? 3 * kPi / 2 : kPi / 2;
  // The arctangent lies between -90 and 90 degrees, so from here the shot never heads towards
  // lower x.
  return std::atan(double(sectX - x) / double(sectY - y));
}

// The free angle runs from 270 to 629 degrees, a full turn. One shot in five replaces it with the
// aimed one; the first draw is made either way.
double DrawTorpedoAngle(GameState& g, const KipickSlot& k) {
  double a = (g.Random(360) + 270) * kPi / 180;
  if (g.Random(5) == 3) a = AimedTorpedoAngle(k.X, k.Y, g.SectX, g.SectY);
  return a;
}

// The number is in radians: a drawn angle of 370 degrees is 6.46 and is announced as 6.
uint16_t AnnouncedTorpedoAngle(double a) {
  return static_cast<uint16_t>(std::lround(a));
}

void FireKipickTorpedo(GameState& g, int slot, double a) {
  KipickSlot& k = g.KipickTable[slot];
  g.con.SetForeground(kGreen);
  WriteCentred(g, 13,
               // TRANSLATORS: the Kipick's sector, then the angle it fires at.
               g.con.Say(Tr("col 40 centred %=1,1,5", "Kipick en %1$s-%2$s tire en %3$s"_cp),
                         {NumberText(k.X), NumberText(k.Y), NumberText(AnnouncedTorpedoAngle(a))}));
  g.con.SetForeground(kLightGrey);
  ShowShooter(g, k.X, k.Y, KipickGlyph(g, k));
  TorpedoFlight(g, k, a);
  if (g.GameOver) return;  // the struck Kipick was the galaxy's last
  DrawSettled(g, k.X, k.Y, KipickGlyph(g, k));
  k.Torpedoes = static_cast<uint8_t>(k.Torpedoes - 1);
}

void KipickTorpedoService(GameState& g, int slot) {
  ClearMessageArea(g);
  g.con.SetForeground(kGreen);
  WriteCentred(g, 12, g.con.Say(Tr("col 40 centred", "< < < < Torpedo Service > > > >"_cp)));
  double a = DrawTorpedoAngle(g, g.KipickTable[slot]);
  FireKipickTorpedo(g, slot, a);
}
