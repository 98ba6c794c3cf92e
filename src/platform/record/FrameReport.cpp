/*
 * Renders two screens as text next to each other, with a star before each row whose cells differ,
 * and ends with a sentence on the first difference. SideBySide takes each row's text from RowText
 * and its mark from RowsDiffer, then hands both frames to FirstDifference. Columns and rows count
 * from 1, and the two frames may differ in width.
 */
#include "platform/record/FrameReport.h"

#include <algorithm>

#include "console/Cp437.h"

namespace record {

namespace {

std::string Glyph(const Cell& c) {
  std::string s;
  cp437::AppendUtf8(s, cp437::kToUnicode[c.ch]);
  return s;
}

std::string RowText(const Frame& f, int row, int width) {
  std::string s;
  for (int c = 1; c <= width; ++c) s += c <= f.columns ? Glyph(f.At(c, row)) : " ";
  return s;
}

// A column that only one frame has counts as a difference, so 40 columns against 80 put a star on
// every row.
bool RowsDiffer(const Frame& a, const Frame& b, int row) {
  for (int c = 1; c <= std::max(a.columns, b.columns); ++c)
    if (c > a.columns || c > b.columns || !(a.At(c, row) == b.At(c, row))) return true;
  return false;
}

std::string Describe(const Cell& c) {
  std::string s = "'";
  s += Glyph(c);
  s += "' (code " + std::to_string(c.ch) + ", colour " + std::to_string(c.fg) + " on " + std::to_string(c.bg);
  s += c.blink ? ", blinking)" : ")";
  return s;
}

std::string Cursor(const Frame& f) {
  return f.cursorOn ? "at column " + std::to_string(f.cursorColumn) + ", row " + std::to_string(f.cursorRow)
                    : "hidden";
}

// The width is compared first, since the loops over the cells use the recorded width for both
// frames.
std::string FirstDifference(const Frame& recorded, const Frame& replayed) {
  if (recorded.columns != replayed.columns)
    return "recorded in " + std::to_string(recorded.columns) + " columns, replayed in " +
           std::to_string(replayed.columns);
  for (int r = 1; r <= Frame::kRows; ++r)
    for (int c = 1; c <= recorded.columns; ++c)
      if (!(recorded.At(c, r) == replayed.At(c, r)))
        return "row " + std::to_string(r) + ", column " + std::to_string(c) + ": recorded " +
               Describe(recorded.At(c, r)) + ", replayed " + Describe(replayed.At(c, r));
  // The position counts only while the cursor shows; two hidden cursors are equal wherever they
  // stand.
  if (recorded.cursorOn != replayed.cursorOn ||
      (recorded.cursorOn && (recorded.cursorColumn != replayed.cursorColumn || recorded.cursorRow != replayed.cursorRow)))
    return "the same cells; the cursor: recorded " + Cursor(recorded) + ", replayed " + Cursor(replayed);
  // This conclusion holds only for frames already known to differ, since equal frames end here
  // too.
  return "the same cells and cursor: the glyphs the game redefined differ";
}

}  // namespace

std::string SideBySide(const Frame& recorded, const Frame& replayed) {
  // Eight is the length of both headings, so left - 8 below can't go negative.
  const int left = std::max(recorded.columns, 8), right = std::max(replayed.columns, 8);
  std::string out = "     " + std::string("recorded") + std::string(static_cast<std::size_t>(left - 8), ' ') +
                    " | replayed\n";
  for (int r = 1; r <= Frame::kRows; ++r) {
    std::string number = std::to_string(r);
    out += RowsDiffer(recorded, replayed, r) ? '*' : ' ';
    // Right-aligns the number in three places: a differing row 7 starts with "*  7 ", as wide as
    // the heading's five blanks.
    out.append(3 - number.size(), ' ');
    out += number;
    out += ' ';
    out += RowText(recorded, r, left) + " | " + RowText(replayed, r, right);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    out += '\n';
  }
  out += "first difference: " + FirstDifference(recorded, replayed) + "\n";
  return out;
}

}  // namespace record
