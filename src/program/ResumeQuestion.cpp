/*
 * Asks on a cleared 80-column screen and reads keys until one means yes, no or Escape (27); other
 * keys leave the question waiting.
 */
#include "program/ResumeQuestion.h"

#include "console/Palette.h"
#include "console/Text.h"
#include "screens/Input.h"

bool AskToResume(Console& con) {
  con.SetScreenMode(80);
  con.SetForeground(kLightGrey);
  con.SetBackground(kBlack);
  con.ClearScreen();
  con.MoveCursor(1, 11);
  con.WriteText(con.Say(Tr("col 79", "Reprendre la partie interrompue ? (O/N) "_cp)));
  for (;;) {
    uint8_t key = con.GetKey();
    if (IsYes(con, key)) return true;
    if (IsNo(con, key) || key == 27) return false;
  }
}
