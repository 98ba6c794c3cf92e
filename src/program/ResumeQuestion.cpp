#include "program/ResumeQuestion.h"

#include "console/Palette.h"
#include "console/Text.h"

bool AskToResume(Console& con) {
  con.SetScreenMode(80);
  con.SetForeground(kLightGrey);
  con.SetBackground(kBlack);
  con.ClearScreen();
  con.MoveCursor(1, 11);
  con.WriteText("Reprendre la partie interrompue ? (O/N) "_cp);
  for (;;) {
    uint8_t key = con.GetKey();
    if (key == 'o' || key == 'O') return true;
    if (key == 'n' || key == 'N' || key == 27) return false;
  }
}
