#include "screens/Quit.h"

#include "console/ScanCodes.h"
#include "console/Text.h"
#include "screens/Input.h"
#include "screens/Messages.h"

void QuitCommand(GameState& g) {
  ClearMessageArea(g);
  g.con.MoveCursor(1, 11);
  g.con.WriteText(g.con.Say(Tr("col 40", "Voulez-vous vraiment quitter ? (O/N) "_cp)));
  g.con.Pause(100);
  // A key typed during the pause is the answer.
  uint8_t key = g.con.GetKey();
  if (IsYes(g.con, key)) g.con.Close();
  // Escape as the answer is a "no": it neither asks again in the menu nor abandons the game.
  if (key == 27) g.con.ConsumeKey(scan::kEscape);
}
