/*
 * Advances the game by one date and applies what time does to the ship. A strike comes before
 * regeneration and repairs, so fresh damage already loses a month in the same pass. A strike may
 * also push OtherEnergy below zero, which ends the game only when EnergyCheck looks at it last.
 */
#include "hazards/EndOfTurn.h"

#include <string>

#include "console/Palette.h"
#include "console/Text.h"
#include "core/Saturate.h"
#include "hazards/EndOfGame.h"
#include "hazards/EndurciHits.h"
#include "screens/Looks.h"
#include "screens/Messages.h"
#include "screens/SectorView.h"

namespace {

void AsteroidAndSolarWind(GameState& g) {
  // Only the low 8 bits of the draw count, so above 256 the draws 257, 258, 513... strike too.
  uint8_t r = static_cast<uint8_t>(g.Random(g.settings.Asteroide));
  // With the default of 250 each strike has one chance in 250. A setting of 0 or 1 turns both off,
  // as the draw is then 0.
  if (r == 1)
    HitEndurci(g, static_cast<uint16_t>(g.Random(g.settings.Asteroide_ForceMaxi)),
               Tr("col 16", "an Asteroid"_cp));
  else if (r == 2)
    HitEndurci(g, static_cast<uint16_t>(g.Random(g.settings.Asteroide_ForceMaxi)),
               Tr("col 16", "Solar Wind"_cp));
}

void Regeneration(GameState& g) {
  // A negative value moves further from zero, -1000 becoming -1010, so this cannot rescue a ship
  // already out of energy.
  g.OtherEnergy = RoundToInt16(g.OtherEnergy * g.settings.Regenerate);
}

void AnnounceRepair(GameState& g, int device) {
  Console& con = g.con;
  ClearMessageArea(g);
  UseLook(con, look::kRepairNews);
  con.MoveCursor(1, 12);
  con.WriteText(con.Say(Tr("col 40 %=14", "%s réparé totalement"_cp), {DeviceName(con, device)}));
  con.WriteNewLine();
  con.MoveCursor(1, 11);
  con.Pause(g.settings.Wait / 2);
  con.SetForeground(kLightGrey);
}

void Repairs(GameState& g) {
  for (int device = 0; device < static_cast<int>(g.DeviceDamage.size()); ++device) {
    // Skipping zero keeps the unsigned counter from wrapping to 65535, and means a repair is
    // announced just once, on the pass that brings the counter to 0.
    if (g.DeviceDamage[device] == 0) continue;
    --g.DeviceDamage[device];
    if (g.DeviceDamage[device] == 0) AnnounceRepair(g, device);
  }
}

// Counts on even when the shield is off, going below zero without effect; only arriving exactly at
// 0 ends the protection. A value of 3 therefore ends it on the third pass.
void MegaShieldCountdown(GameState& g) {
  g.MegaShieldTurns = static_cast<int16_t>(g.MegaShieldTurns - 1);
  if (g.MegaShieldTurns != 0) return;
  g.MegaShieldOn = 0;
  g.ShipCode = kEndurci;
  // While the ship is in flight its cell is empty; the move puts it down with the new code.
  uint8_t& cell = g.SectorGrid[g.SectX][g.SectY];
  if (cell == kEndurciProtected) cell = kEndurci;
}

void ShowReady(GameState& g, Indicator which) {
  DrawIndicator(g, which, true);
  UseLook(g.con, look::kPlainText);
}

// The flag, not the counter, tells whether a recharge is running. Without that test an idle
// counter at 0 would wrap and report a recharge 256 passes later.
void LifeConsumeRecharge(GameState& g) {
  if (!g.LifeConsumeCharging) return;
  --g.LifeConsumeCountdown;  // 8 bits: 0 becomes 255
  if (g.LifeConsumeCountdown != 0) return;
  SetPendingMessage(g, g.con.Say(Tr("col 40 centred", "Recharge du Life Consume achevée"_cp)));
  g.LifeConsumeCharging = 0;
  ShowReady(g, Indicator::kLifeConsume);
}

void BombRecharge(GameState& g) {
  if (!g.BombCharging) return;
  --g.BombCountdown;
  if (g.BombCountdown != 0) return;
  SetPendingMessage(g, g.con.Say(Tr("col 40 centred", "Atomic Bomb Ready"_cp)));
  g.BombCharging = 0;
  ShowReady(g, Indicator::kBomb);
}

}  // namespace

void EndOfTurn(GameState& g) {
  ++g.Date;
  AsteroidAndSolarWind(g);
  Regeneration(g);
  Repairs(g);
  // Tested for equality, so the date must start below FinGame; the defaults allow 2000 passes.
  // EnergyCheck, which tests for victory, is not reached on this date.
  if (g.Date == g.settings.FinGame) {
    DefeatScreen(g);  // the mission is over: nothing more of the pass
    return;
  }
  MegaShieldCountdown(g);
  LifeConsumeRecharge(g);
  BombRecharge(g);
  EnergyCheck(g);
}
