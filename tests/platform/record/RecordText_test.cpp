// The text forms of a recording's lines, and the hash of a screen: what goes in comes back out,
// and any change of what the player sees changes the hash.
#include "platform/record/RecordText.h"

#include <gtest/gtest.h>

#include "console/Screen.h"
#include "platform/record/Frame.h"

namespace {

// Checks that escaped bytes and encoded cells decode back to what went in, that malformed text is
// refused, and that the hash of a screen follows what shows on it. Decoded folds DecodeCells'
// success flag and output vector into one optional, so a refusal and a list of cells can both be
// tested in one expression. The hash test changes copies of one base screen and compares each with
// the base's hash.
std::optional<std::vector<Cell>> Decoded(std::string_view text) {
  std::vector<Cell> cells;
  if (!record::DecodeCells(text, cells)) return std::nullopt;
  return cells;
}

TEST(RecordText, EveryByteAndEveryCellComeBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // A space inside stays as it is but one at the end must be escaped, hence "a b " and " " beside
  // the full byte range and the empty string.
  for (const std::string& bytes : {all, std::string("a b "), std::string(" "), std::string()}) {
    std::string text = record::Escape(bytes);
    EXPECT_EQ(text.find_first_of("\r\n\t"), std::string::npos);
    EXPECT_TRUE(text.empty() || text.back() != ' ');
    EXPECT_EQ(record::Unescape(text), bytes);
  }
  EXPECT_EQ(record::Escape("Wait=50 %\r\n"), "Wait=50 %25%0D%0A");

  std::vector<Cell> cells;
  for (int c = 0; c < 256; ++c)
    cells.push_back(Cell{static_cast<uint8_t>(c), static_cast<uint8_t>(c % 16),
                         static_cast<uint8_t>(c / 16 % 8), c % 3 == 0});
  cells.push_back(Cell{' ', 7, 0, false});
  std::string text = record::EncodeCells(cells.data(), cells.size());
  EXPECT_EQ(text.back(), '_') << "a blank ends the text as ~_";
  EXPECT_EQ(Decoded(text), cells);
  // Each cell's index is its glyph code, so this is cell 75: 75 % 16 = 11 gives B, and 75 / 16 % 8
  // = 4, plus 8 for blinking, gives C.
  EXPECT_EQ(record::EncodeCells(cells.data() + 'K', 1), "~BCK");  // 75: colour 11 on 4, blinking

  // Among these are text with no colours before its first glyph, a lone ~, cut or overlong UTF-8,
  // and U+2003, valid UTF-8 but absent from the code page.
  for (const char* bad : {"", "abc", "~7", "~70~", "~70\xff", "~G0a", "~70\xc3", "~70\xc0\xa0",
                          "~7a", "~70\xe2\x80\x83"})
    EXPECT_FALSE(Decoded(bad)) << bad;
  for (const char* bad : {"%", "%4", "%4g", "a\tb", "\xc3\xa9"})
    EXPECT_FALSE(record::Unescape(bad)) << bad;
}

TEST(FrameHash, ChangesWithWhatThePlayerSees) {
  Screen base;
  base.SetScreenMode(40);
  base.WriteText("Commande ? ");
  const uint64_t h = record::FrameHash(base);
  EXPECT_EQ(record::FrameHash(base), h);

  struct Case {
    const char* what;
    void (*change)(Screen&);
  };
  // The cases at 1,1 write C over the C of "Commande", so the letter stays and only its colours or
  // blinking can move the hash.
  const Case cases[] = {
      {"a glyph", [](Screen& s) { s.WriteChar('x'); }},
      {"a colour", [](Screen& s) { s.MoveCursor(1, 1), s.SetForeground(12), s.WriteChar('C'); }},
      {"blinking",
       [](Screen& s) { s.MoveCursor(1, 1), s.SetForeground(16 + 7), s.WriteChar('C'); }},
      {"the background",
       [](Screen& s) { s.MoveCursor(1, 1), s.SetBackground(1), s.WriteChar('C'); }},
      {"the cursor shown", [](Screen& s) { s.ShowCursor(true); }},
      {"a redefined glyph",
       [](Screen& s) {
         // No cell of the base shows glyph 200, yet its new shape must still count.
         s.DefineGlyph(200, Glyph{1, 2, 3});
       }},
      {"the last cell", [](Screen& s) { s.MoveCursor(40, 25), s.WriteChar('z'); }},
  };
  for (const Case& c : cases) {
    Screen s = base;
    c.change(s);
    EXPECT_NE(record::FrameHash(s), h) << c.what;
  }
  // Where a hidden cursor stands is nothing the player sees.
  Screen moved = base;
  moved.MoveCursor(3, 3);
  EXPECT_EQ(record::FrameHash(moved), h);
}

}  // namespace
