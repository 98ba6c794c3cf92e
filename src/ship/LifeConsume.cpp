/*
 * Takes energy from every Kipick in the quadrant and adds it to OtherEnergy, at the price of a
 * strain on the ship and a recharge delay. LifeConsumeCommand refuses while charging or without a
 * target, then reads a percentage and passes it to DrainKipicks as a fraction. The gain that comes
 * back drives the rest: it is added to the energy, and it bounds both the damage drawn in Strain
 * and the countdown.
 */
#include "ship/LifeConsume.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "console/Numbers.h"
#include "console/Palette.h"
#include "console/Text.h"
#include "hazards/EndOfGame.h"
#include "hazards/EndurciHits.h"
#include "screens/Input.h"
#include "screens/Layout.h"
#include "screens/Looks.h"
#include "screens/Messages.h"
#include "screens/SectorView.h"
#include "ship/CommandGuard.h"

namespace {

// Every Kipick keeps Energy x (1 - p); the Endurci gains what they keep.
uint16_t DrainKipicks(GameState& g, double p) {
  uint16_t gain = 0;
  for (int slot = 1; slot <= 10; ++slot) {
    KipickSlot& k = g.KipickTable[slot];
    if (k.X == 0) continue;
    auto kept = static_cast<uint16_t>(std::round(k.Energy * (1 - p)));
    gain = static_cast<uint16_t>(gain + kept);  // the sum wraps at 16 bits, like the field
    // A Kipick in the table is left with at least 1 Energy. That unit is not part of gain, which
    // was summed from kept before this floor.
    k.Energy = kept == 0 ? 1 : kept;
  }
  return gain;
}

void Strain(GameState& g, uint16_t gain) {
  uint32_t r = g.Random(9) + 2;
  if (r == kChartWiped) {
    WipeChartMemory(g);
    return;
  }
  uint8_t dev = g.DamageableDevices[r];
  // New damage adds to what the device already had. A gain of 400 draws from Random(100), so 0 to
  // 99 is added.
  g.DeviceDamage[dev] = static_cast<uint16_t>(g.DeviceDamage[dev] + g.Random(gain / 4));
  SetPendingMessage(g, DeviceDamageText(g.con, dev, g.DeviceDamage[dev]));
}

void BlinkEndurci(GameState& g) {
  Console& con = g.con;
  uint8_t glyph = SectorGlyph(g, g.MegaShieldOn ? kEndurciProtected : kEndurci, false);
  con.SetForeground(Blinking(kGreen));
  WriteAtSector(g, g.SectX, g.SectY, glyph);
  con.Pause(g.settings.Wait);

  SetCellColours(g, BlinkCellDark(g));
  DrawEndurciAt(g, g.SectX, g.SectY, kBlack);
}

}  // namespace

void LifeConsumeCommand(GameState& g) {
  Console& con = g.con;
  if (!CommandGuard(g, 16)) return;
  if (g.LifeConsumeCharging) {
    SetPendingMessage(g, g.con.Say(Tr("col 40 centred", "Il faut du temps pour se recharger"_cp)));
    return;
  }
  if (GetQuadrant(g, g.QuadX, g.QuadY).kipicks == 0) {
    SetPendingMessage(g, g.con.Say(Tr("col 40 centred", "* * * No Kipick here * * *"_cp)));
    return;
  }

  ClearMessageArea(g);
  con.SetForeground(kGreen);
  WriteCentred(g, 11, con.Say(Tr("col 40 centred", "╧ ╧ ╧ Death Service ╧ ╧ ╧"_cp)));
  con.MoveCursor(1, 12);
  con.SetForeground(kLightGrey);
  con.WriteText(con.Say(Tr("col 40", "Pourcentage d'énergie à voler ?"_cp)));
  con.WriteNewLine();
  con.WriteText(con.Say(Tr("col 32", "(Max=50%) "_cp)));
  uint16_t percent = ReadInColour(g, kLightGreen, ReadCommandNumber);
  // Above the limit nothing has been drained yet, so the command ends without costing the turn.
  if (percent > 50) {
    g.TurnUsed = 0;
    return;
  }

  con.MoveCursor(1, 13);
  uint16_t gain = DrainKipicks(g, percent / 100.0);
  // This check must come before the gain is added: it sees the ship's energy without the stolen
  // part, and run afterwards it would cap the total at once.
  EnergyCheck(g);
  if (g.GameOver) return;
  // Not capped here: the next energy check brings the total back to MaxEnergy.
  g.OtherEnergy = static_cast<int16_t>(std::min<int32_t>(g.OtherEnergy + gain, INT16_MAX));
  Strain(g, gain);
  BlinkEndurci(g);

  g.RedrawWanted = 1;
  g.LifeConsumeCharging = 1;
  // A draw of 300 would be stored as 300 - 256 = 44.
  g.LifeConsumeCountdown = static_cast<uint8_t>(g.Random(gain / 10));  // kept to its 8 bits
  UseLook(con, look::kPlainText);
}
