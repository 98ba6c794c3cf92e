// Text from outside the game is shown with nothing in it that steers a terminal or hides and
// reorders what a reader sees.
#include "console/Printable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Printable, DropsWhatSteersATerminalOrHidesText) {
  struct Case {
    const char* name;
    std::string in, out;
  };
  // An escape sequence loses its control bytes but keeps its printable rest, so "[2J" remains as
  // text. Bytes that are not UTF-8 are read as code page 437, 0x82 giving é, yet the overlong pair
  // c0 9b is dropped whole. Some literals are split because a hex escape would otherwise swallow
  // the digit or letter that follows.
  const Case cases[] = {
      {"escape sequences", "X\x1b[2J\x1b]0;PWNED\x07Y", "X[2J]0;PWNEDY"},
      {"carriage return, backspace, DEL", "ok\rno\b\x7f!", "okno!"},
      {"a tab is a space", "a\tb", "a b"},
      {"C1 controls as UTF-8",
       "\xc2\x9b"
       "2J\xc2\x85\xc2\x80é",
       "2Jé"},
      {"bidirectional overrides and isolates",
       "\xe2\x80\xaegpj.exe\xe2\x80\xac\xe2\x81\xa6x\xe2\x81\xa9é", "gpj.exexé"},
      {"marks, zero widths, separators, tags",
       "a\xe2\x80\x8f\xe2\x80\x8b\xe2\x80\xa8\xef\xbb\xbf\xf3\xa0\x80\x81"
       "b✓",
       "ab✓"},
      {"an overlong escape", "a\xc0\x9b[2J\xc3\xa9", "a[2Jé"},
      {"code page 437 bytes become glyphs", "D\x82truit \xb0\x1b", "Détruit ░"},
      {"line ends stay", "one\ntwo\n", "one\ntwo\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(printable::Printable(c.in), c.out) << c.name;
}

TEST(Printable, ATitleIsOneLineAndAReportEndsInOneLineEnd) {
  // With true as second argument line ends turn into spaces, the final one included. ReportLines
  // instead adds a missing line end and reduces several final ones to one.
  EXPECT_EQ(printable::Printable("a\nb\n", true), "a b ");
  EXPECT_EQ(printable::ReportLines("I/O error\x1b[2J"), "I/O error[2J\n");
  EXPECT_EQ(printable::ReportLines("two\nlines\n\n"), "two\nlines\n");
}

}  // namespace
