#include "screens/Menu.h"

#include <array>
#include <string>
#include <string_view>

#include "console/Palette.h"
#include "console/ScanCodes.h"
#include "console/Text.h"
#include "screens/Looks.h"
#include "screens/Messages.h"
#include "screens/Quit.h"

namespace {

struct MenuItem {
  std::string_view text;
  uint16_t number;  // 0: an empty item
};

constexpr std::array<std::string_view, 5> kTitles = {"Vaisseau "_cp, "Arme "_cp, "Bouclier "_cp,
                                                     "Données "_cp, "Config"_cp};

// The trailing blanks set the width of the highlight bar.
constexpr std::array<std::array<MenuItem, 4>, 5> kItems = {{
    {{{"Moteur         "_cp, 1},
      {"Duration       "_cp, 2},
      {"Dommage        "_cp, 10},
      {"Passer son tour"_cp, 15}}},
    {{{"Laser        "_cp, 4},
      {"Torpille     "_cp, 5},
      {"Atomic Bomb  "_cp, 18},
      {"Life Consume "_cp, 16}}},
    {{{"Changer le taux"_cp, 9},
      {"MégaShield     "_cp, 14},
      {"Computer       "_cp, 7},
      {"               "_cp, 0}}},
    {{{"Radar             "_cp, 3},
      {"Probe             "_cp, 8},
      {"Affichage Complet "_cp, 6},
      {"                  "_cp, 0}}},
    {{{"Quitter           "_cp, 11},
      {"Changer Setup     "_cp, 12},
      {"Afficher l'Aide  "_cp, 13},
      {"Changer l'Alarme "_cp, 17}}},
}};

constexpr uint8_t kEscapeReleased = scan::kEscape + scan::kRelease;

const MenuItem& Item(int column, int row) {
  return kItems[column - 1][row - 1];
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

void Highlight(GameState& g, bool on) {
  UseLook(g.con, on ? look::kHighlight : look::kPlainText);
}

struct MenuState {
  int column = 1;
  int row = 0;  // 0: the title bar
  uint8_t previous = 0;
  uint8_t last = 1;
  bool done = false;
};

void React(GameState& g, MenuState& m) {
  switch (m.last) {
    case kEscapeReleased:  // a "no" to the question leaves the menu where it was
      QuitCommand(g);
      break;
    case scan::kLeft:
      --m.column;
      break;
    case scan::kRight:
      ++m.column;
      break;
    case scan::kUp:
      --m.row;
      break;
    case scan::kDown:
      ++m.row;
      break;
    case scan::kEnter:
      m.done = true;
      break;
    default:
      break;
  }
}

void WrapRound(MenuState& m) {
  if (m.column == 0) m.column = 5;
  if (m.column == 6) m.column = 1;
  if (m.row == 5) m.row = 1;
  if (m.row == -1) m.row = 4;
  if (m.row >= 1 && m.row <= 4 && IsBlank(Item(m.column, m.row).text)) m.row = 1;
}

}  // namespace

void DrawMenu(GameState& g, int column, int row) {
  ClearMessageArea(g);
  g.con.MoveCursor(1, 11);
  if (row == 0) {
    for (int c = 1; c <= 5; ++c) {
      Highlight(g, c == column);
      g.con.WriteText(kTitles[c - 1]);
    }
  } else {
    for (int r = 1; r <= 4; ++r) {
      Highlight(g, r == row);
      g.con.WriteText(Item(column, r).text);
      g.con.WriteNewLine();
    }
    g.con.MoveCursor(30, 11);
    UseLook(g.con, look::kMenuTitle);
    g.con.WriteText(kTitles[column - 1]);
  }
  Highlight(g, false);
}

uint16_t CommandMenu(GameState& g) {
  MenuState m;
  DrawMenu(g, m.column, m.row);
  g.con.WaitAnyKey();
  uint16_t number = 0;
  do {
    m = MenuState{};
    DrawMenu(g, m.column, m.row);
    while (!m.done) {
      if (m.previous != m.last) DrawMenu(g, m.column, m.row);
      g.con.FlushKeys();
      m.previous = m.last;
      m.last = g.con.LastKeyEvent();
      React(g, m);
      WrapRound(m);
      g.con.WaitAnyKey();  // one pass per press and per release, however long a key is held
    }
    number = m.row == 0 ? 0 : Item(m.column, m.row).number;
  } while (number == 0);  // Enter on the title bar starts again on "Vaisseau "
  return number;
}

void CommandSummary(GameState& g) {
  UseLook(g.con, look::kPlainText);
  g.con.MoveCursor(1, 1);
  g.con.WriteText(std::string(400, ' '));
  g.con.SetForeground(kGreen);
  WriteCentred(g, 1, "Résumé des commandes"_cp);
  g.con.SetForeground(kLightGrey);
  static constexpr std::array<std::string_view, 9> kLines = {
      " 1=Moteur           10=Dommage"_cp,         " 2=Duration         11=Quitter"_cp,
      " 3=Radar            12=Changer Vitesse"_cp, " 4=Laser            13=Aide"_cp,
      " 5=Torpille         14=Méga Shield"_cp,     " 6=Tableau          15=Passer son tour"_cp,
      " 7=Computer         16=Life Consume"_cp,    " 8=Probe            17=Alarme"_cp,
      " 9=Taux du bouclier 18=Atomic Bombe"_cp};
  g.con.MoveCursor(1, 2);  // the list fills rows 2 to 10, under the title
  for (std::string_view line : kLines) {
    g.con.WriteText(line);
    g.con.WriteNewLine();
  }
  g.TurnUsed = 0;
}
