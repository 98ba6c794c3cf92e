/*
 * Lets the player pick a command number from a two-level menu, and prints the list of those
 * numbers. CommandMenu keeps the position in a MenuState: for each key event React moves it,
 * WrapRound brings it back into range, and the next pass redraws it. That order matters, because
 * the drawing and the final lookup index the tables directly. The numbers in the table are the
 * ones CommandSummary lists.
 */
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
  catalogue::MarkedText text;
  uint16_t number;  // 0: an empty item
};

// The titles keep their widths, so that each stands where the French one does.
constexpr std::array<catalogue::MarkedText, 5> kTitles = {
    Tr("col =9", "Vaisseau "_cp), Tr("col =5", "Arme "_cp), Tr("col =9", "Bouclier "_cp),
    Tr("col =8", "Données "_cp), Tr("col =6", "Config"_cp)};

// The trailing blanks set the width of the highlight bar.
constexpr std::array<std::array<MenuItem, 4>, 5> kItems = {{
    {{{Tr("col =15", "Moteur         "_cp), 1},
      {Tr("col =15", "Duration       "_cp), 2},
      {Tr("col =15", "Dommage        "_cp), 10},
      {Tr("col =15", "Passer son tour"_cp), 15}}},
    {{{Tr("col =13", "Laser        "_cp), 4},
      {Tr("col =13", "Torpille     "_cp), 5},
      {Tr("col =13", "Atomic Bomb  "_cp), 18},
      {Tr("col =13", "Life Consume "_cp), 16}}},
    {{{Tr("col =15", "Changer le taux"_cp), 9},
      {Tr("col =15", "MégaShield     "_cp), 14},
      {Tr("col =15", "Computer       "_cp), 7},
      {{"", "               "_cp}, 0}}},
    {{{Tr("col =18", "Radar             "_cp), 3},
      {Tr("col =18", "Probe             "_cp), 8},
      {Tr("col =18", "Affichage Complet "_cp), 6},
      {{"", "                  "_cp}, 0}}},
    {{{Tr("col =18", "Quitter           "_cp), 11},
      {Tr("col =18", "Changer Setup     "_cp), 12},
      {Tr("col =17", "Afficher l'Aide  "_cp), 13},
      {Tr("col =17", "Changer l'Alarme "_cp), 17}}},
}};

// Escape acts when it is released, while the arrows and Enter act on their press codes.
constexpr uint8_t kEscapeReleased = scan::kEscape + scan::kRelease;

// Both arguments count from 1, so row 0, the title bar, must not be passed here.
const MenuItem& Item(int column, int row) {
  return kItems[column - 1][row - 1];
}

void Highlight(GameState& g, bool on) {
  UseLook(g.con, on ? look::kHighlight : look::kPlainText);
}

struct MenuState {
  int column = 1;
  int row = 0;  // 0: the title bar
  // The loop redraws when previous and last differ; they start unequal so that the first pass
  // draws.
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

// React moves by at most one step, so testing the values just outside the range is enough. The
// column and row are wrapped before Item uses them. Down from row 4 goes to row 1, not to the
// title bar, while Up from the title bar goes to row 4. An empty item sends the choice to row 1:
// Right from "Life Consume" lands on "Changer le taux".
void WrapRound(MenuState& m) {
  if (m.column == 0) m.column = 5;
  if (m.column == 6) m.column = 1;
  if (m.row == 5) m.row = 1;
  if (m.row == -1) m.row = 4;
  if (m.row >= 1 && m.row <= 4 && Item(m.column, m.row).number == 0) m.row = 1;
}

}  // namespace

void DrawMenu(GameState& g, int column, int row) {
  ClearMessageArea(g);
  g.con.MoveCursor(1, 11);
  // The five titles take 9 + 5 + 9 + 8 + 6 = 37 columns, so they fit on one 40-column row.
  if (row == 0) {
    for (int c = 1; c <= 5; ++c) {
      Highlight(g, c == column);
      g.con.WriteText(g.con.Say(kTitles[c - 1]));
    }
  } else {
    for (int r = 1; r <= 4; ++r) {
      Highlight(g, r == row);
      g.con.WriteText(g.con.Say(Item(column, r).text));
      g.con.WriteNewLine();
    }
    // The open menu's title shares row 11 with the first item. Items are at most 18 wide and the
    // longest title is 9, so it covers columns 30 to 38 without touching them.
    g.con.MoveCursor(30, 11);
    UseLook(g.con, look::kMenuTitle);
    g.con.WriteText(g.con.Say(kTitles[column - 1]));
  }
  Highlight(g, false);
}

uint16_t CommandMenu(GameState& g) {
  MenuState m;
  DrawMenu(g, m.column, m.row);
  g.con.WaitAnyKey();
  uint16_t number = 0;
  do {
    // A fresh state also clears done; without that, Enter on the title bar would skip the inner
    // loop and number would stay 0 for ever.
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
    // Row 0 is tested first because Item has no entry for it. WrapRound never leaves the choice on
    // an empty item, so 0 here means the title bar.
    number = m.row == 0 ? 0 : Item(m.column, m.row).number;
  } while (number == 0);  // Enter on the title bar starts again on "Vaisseau "
  return number;
}

void CommandSummary(GameState& g) {
  UseLook(g.con, look::kPlainText);
  g.con.MoveCursor(1, 1);
  // 400 blanks wipe rows 1 to 10 of the 40-column screen, the rows that the title and the nine
  // lines then use.
  g.con.WriteText(std::string(400, ' '));
  g.con.SetForeground(kGreen);
  WriteCentred(g, 1, g.con.Say(Tr("col 40 centred", "Résumé des commandes"_cp)));
  g.con.SetForeground(kLightGrey);
  static constexpr std::array<catalogue::MarkedText, 9> kLines = {
      Tr("col 40", " 1=Moteur           10=Dommage"_cp),
      Tr("col 40", " 2=Duration         11=Quitter"_cp),
      Tr("col 40", " 3=Radar            12=Changer Vitesse"_cp),
      Tr("col 40", " 4=Laser            13=Aide"_cp),
      Tr("col 40", " 5=Torpille         14=Méga Shield"_cp),
      Tr("col 40", " 6=Tableau          15=Passer son tour"_cp),
      Tr("col 40", " 7=Computer         16=Life Consume"_cp),
      Tr("col 40", " 8=Probe            17=Alarme"_cp),
      Tr("col 40", " 9=Taux du bouclier 18=Atomic Bombe"_cp)};
  g.con.MoveCursor(1, 2);  // the list fills rows 2 to 10, under the title
  for (catalogue::MarkedText line : kLines) {
    g.con.WriteText(g.con.Say(line));
    g.con.WriteNewLine();
  }
  g.TurnUsed = 0;
}
