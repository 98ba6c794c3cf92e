/*
 * Sets how energy is shared with the shield, and buys turns of MegaShield with shield energy.
 * ShieldRateCommand stores the rate without moving energy itself, redraws at once and leaves the
 * turn unused. MegaShieldCommand uses the turn only when the shield can pay for the whole
 * duration.
 */
#include "ship/Shields.h"

#include <cstdint>

#include "console/Palette.h"
#include "console/Text.h"
#include "screens/Input.h"
#include "screens/Layout.h"
#include "screens/Messages.h"
#include "ship/CommandGuard.h"

void ShieldRateCommand(GameState& g) {
  Console& con = g.con;
  ClearMessageArea(g);
  con.MoveCursor(1, 11);
  con.WriteText(con.Say(Tr("col 40", "Nouveau pourcentage ?"_cp)));
  con.WriteNewLine();
  g.ShieldRate = ReadByteNumber(g);
  // An entry above 100 is replaced by 50, not cut to 100.
  if (g.ShieldRate > 100) g.ShieldRate = 50;
  FullRedraw(g);
  g.TurnUsed = 0;
}

void MegaShieldCommand(GameState& g) {
  Console& con = g.con;
  if (!CommandGuard(g, 14)) return;
  ClearMessageArea(g);
  con.MoveCursor(1, 11);
  con.WriteText(con.Say(Tr("col 40", "Combien de temps voulez-vous"_cp)));
  con.WriteNewLine();
  con.WriteText(con.Say(Tr("col 32", "rester protégé ? "_cp)));
  uint16_t n = ReadInColour(g, kYellow, ReadCommandNumber);
  // 700 turns at 100 a turn is 70 000: the cost must not wrap at 16 bits.
  int64_t cost = int64_t{n} * g.settings.Consommation_du_Mega_Shield;
  if (cost > g.ShieldEnergy) {
    SetPendingMessage(g, g.con.Say(Tr("col 40 centred", "Not enough energy Sir"_cp)));
    g.TurnUsed = 0;
    return;
  }
  g.ShieldEnergy = static_cast<int16_t>(g.ShieldEnergy - cost);
  g.SectorGrid[g.SectX][g.SectY] = kEndurciProtected;
  g.MegaShieldOn = 1;
  g.MegaShieldTurns = static_cast<int16_t>(n);
  // Movement writes ShipCode into the grid after each leg, so marking the current cell alone would
  // lose the protected code at the next move.
  g.ShipCode = kEndurciProtected;
  g.RedrawWanted = 1;
  g.TurnUsed = 1;
}
