#include "screens/Input.h"

#include <string>

#include "console/Numbers.h"
#include "console/Palette.h"
#include "console/ScanCodes.h"
#include "console/Text.h"
#include "screens/Looks.h"
#include "screens/Messages.h"

namespace {

// One drawing of the chooser with the current choice highlighted.
void DrawChooser(GameState& g, std::string_view title, std::string_view first,
                 std::string_view second, int choice) {
  ClearMessageArea(g);
  g.con.SetForeground(kGreen);
  WriteCentred(g, 11, title);
  std::string_view options[2] = {first, second};
  for (int option = 1; option <= 2; ++option) {
    UseLook(g.con, option == choice ? look::kHighlight : look::kPlainText);
    WriteCentred(g, 11 + option, options[option - 1]);
  }
  UseLook(g.con, look::kPlainText);
}

}  // namespace

uint16_t ReadCommandNumber(GameState& g) {
  std::string line = g.con.ReadLine();
  if (line == "exit") g.con.Close();
  if (line == "help") return 13;
  // Reduced modulo 65536 by the assignment: -1 gives 65535.
  uint16_t value = IntegerValue(line).value_or(0);
  return value;
}

double ReadRealNumber(GameState& g) {
  return RealValue(g.con.ReadLine()).value_or(0.0);
}

uint8_t ReadByteNumber(GameState& g) {
  // Reduced modulo 256: 300 gives 44.
  uint8_t value = IntegerValue(g.con.ReadLine()).value_or(0);
  return value;
}

int ChooseOption(GameState& g, std::string_view title, std::string_view first,
                 std::string_view second) {
  int choice = 1;
  bool done = false;
  uint8_t before = 0, last = 0;
  DrawChooser(g, title, first, second, choice);
  g.con.WaitAnyKey();
  while (!done) {
    if (last != before) DrawChooser(g, title, first, second, choice);
    g.con.FlushKeys();
    before = last;
    last = g.con.LastKeyEvent();
    switch (last) {
      case scan::kEnter:
        done = true;
        break;
      case scan::kUp:
      case scan::kLeft:
        --choice;
        break;
      case scan::kRight:
      case scan::kDown:
        ++choice;
        break;
      default:
        break;
    }
    if (choice > 2) choice = 1;
    if (choice < 1) choice = 2;
    // Each press is handled once, however long the key is held.
    g.con.WaitAnyKey();
  }
  return choice;
}

namespace {

bool IsLetter(uint8_t key, std::string_view letter) {
  return letter.size() == 1 && (key == static_cast<uint8_t>(letter[0]) ||
                                key == static_cast<uint8_t>(letter[0]) + ('a' - 'A'));
}

}  // namespace

bool IsYes(Console& con, uint8_t key) {
  // TRANSLATORS: the capital letter that answers yes, as the questions show it in (O/N).
  return IsLetter(key, con.Say(Tr("col =1", "O"_cp)));
}

bool IsNo(Console& con, uint8_t key) {
  // TRANSLATORS: the capital letter that answers no, as the questions show it in (O/N).
  return IsLetter(key, con.Say(Tr("col =1", "N"_cp)));
}
