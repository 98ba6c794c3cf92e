#include "ship/Duration.h"

#include "console/Palette.h"
#include "console/Text.h"
#include "core/Saturate.h"
#include "hazards/EndOfGame.h"
#include "hazards/EndOfTurn.h"
#include "screens/Input.h"
#include "screens/Messages.h"

void DurationCommand(GameState& g) {
  if (GetQuadrant(g, g.QuadX, g.QuadY).kipicks > 0) {
    SetPendingMessage(g, g.con.Say(Tr("col 40 centred", "Impossible, Sir. Kipick detected"_cp)));
    return;
  }
  ClearMessageArea(g);
  g.con.MoveCursor(1, 12);
  // 40 characters fill row 12; the rest of the question goes on row 13.
  g.con.WriteText(g.con.Say(
      // TRANSLATORS: one text over two rows: the 41st column begins the second; pad with blanks
      // to break the line where it reads well.
      Tr("col 74", "Combien de temps (en mois galactique)   allez-vous rester en duration ? "_cp)));
  uint16_t months = ReadInColour(g, kYellow, ReadCommandNumber);
  Rest(g, months);
}

void Rest(GameState& g, uint16_t months) {
  for (int i = 0; i < months; ++i) {
    EndOfTurn(g);
    if (g.GameOver) return;
  }
  g.con.Pause(static_cast<uint16_t>(2 * months));
  for (int i = 0; i < months; ++i) {
    g.OtherEnergy = RoundToInt16(g.OtherEnergy * g.settings.GainDuration + 1);
    EnergyCheck(g);
    if (g.GameOver) return;
    if (g.OtherEnergy > g.settings.MaxEnergy)
      g.OtherEnergy = static_cast<int16_t>(g.settings.MaxEnergy);
  }
  g.RedrawWanted = 1;
  g.TurnUsed = 0;
}
