/*
 * Builds the farewell screen as a table of coloured rows and writes it from top to bottom. The
 * helpers make each row exactly 80 columns wide, a frame character on either side of 78 cells, and
 * the writing loop relies on that because it sends no line ends. The title goes first, on the
 * cursor's current row, and its line end puts the frame at the start of the next one.
 */
#include "screens/ClosingScreen.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "console/Palette.h"
#include "console/Text.h"
#include "screens/Messages.h"

namespace {

std::string Repeat(int count, std::string_view piece) {
  std::string s;
  for (int i = 0; i < count; ++i) s += piece;
  return s;
}

// A full 80-column row: the two frame characters around 78 cells.
std::string Framed(std::string_view left, std::string_view inside, std::string_view right) {
  return std::string(left) + std::string(inside) + std::string(right);
}

std::string Border(std::string_view left, std::string_view right) {
  return Framed(left, Repeat(78, "═"_cp), right);
}

// The text from column before + 2, the frame's 78 columns filled after it.
std::string Padded(int before, std::string_view text) {
  // The text has to fit in 78 - before cells, since it is not cut. "version 1.10" after 31 blanks
  // is 12 long and gets 78 - 31 - 12 = 35 blanks.
  const int after = std::max(0, 78 - before - static_cast<int>(text.size()));
  return Framed("║"_cp, Repeat(before, " ") + std::string(text) + Repeat(after, " "), "║"_cp);
}

// The fixed parts take 4 + 17 + 16 + 11 = 48 cells, so the three arguments must add up to 30: 7
// blanks, 17 characters of stars and 6 blanks, or 30 blanks alone.
std::string Shades(int middleSpaces, std::string_view middle, int afterSpaces) {
  std::string rise = Repeat(5, "░"_cp) + Repeat(4, "▒"_cp) + Repeat(4, "▓"_cp) + Repeat(4, "█"_cp);
  std::string fall = Repeat(4, "█"_cp) + Repeat(4, "▓"_cp) + Repeat(4, "▒"_cp) + Repeat(4, "░"_cp);
  return Framed("║"_cp,
                Repeat(4, " ") + rise + Repeat(middleSpaces, " ") + std::string(middle) +
                    Repeat(afterSpaces, " ") + fall + Repeat(11, " "),
                "║"_cp);
}

}  // namespace

void WriteClosingScreen(GameState& g) {
  g.con.SetForeground(Blinking(kLightMagenta));
  WriteCentredWide(g, "░▒▓█   * Nebulox *   █▓▒░"_cp);
  const std::string blank = Padded(78, "");
  const std::string stars = Shades(7, "* * * * * * * * *", 6);
  // The text includes its frame characters, so the frame changes colour along with its section.
  struct Line {
    int colour;
    std::string text;
  };
  // Each line fills its row exactly, so the cursor moves on to the next row by itself.
  const Line lines[] = {
      {kLightBlue, Border("╔"_cp, "╗"_cp)},
      {kLightBlue, blank},
      {kLightBlue, Border("╚"_cp, "╝"_cp)},
      {kLightRed, Border("╔"_cp, "╗"_cp)},
      {kLightRed, stars},
      {kLightRed, Shades(30, "", 0)},
      {kLightRed, stars},
      {kLightRed, Border("╠"_cp, "╣"_cp)},
      {kWhite, Padded(18, g.con.Say(Tr("col 60", "Dernière mise à jour effectuée le"_cp)))},
      {kWhite, blank},
      {kWhite, Padded(28, g.con.Say(Tr("col 50", "11 Novembre 1997"_cp)))},
      {kWhite, blank},
      {kWhite, Padded(31, "version 1.10")},
      {kWhite, blank},
      {kYellow, Border("╠"_cp, "╣"_cp)},
      {kYellow, blank},
      {kYellow, Padded(21, g.con.Say(Tr("col 57", "Hope you will play again one day"_cp)))},
      {kYellow, blank},
      {kYellow, Border("╚"_cp, "╝"_cp)},
  };
  for (const Line& line : lines) {
    g.con.SetForeground(line.colour);
    g.con.WriteText(line.text);
  }
}
