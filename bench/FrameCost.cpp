/*
 * Counts the terminal bytes two imagined renderers would need for a frame, without sending any. A
 * Screen is first flattened into 80 by 25 terminal cells. The full repaint is priced from that
 * frame alone, while the least cost is priced against what LeastBytes remembers between calls: the
 * cells shown, the colours and the cursor. Frames must therefore reach one LeastBytes object in
 * the order they are shown.
 */
#include "bench/FrameCost.h"

#include <algorithm>
#include <string>

#include "console/Cp437.h"

namespace bench {
namespace {

// PC colours keep blue in bit 0 and red in bit 2, ANSI the reverse, so those bits trade places: 1
// becomes 4, 6 becomes 3.
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr std::size_t kHideCursor = 6, kShowCursor = 6;  // CSI ?25l, CSI ?25h

int AnsiColour(int pc) {
  return kAnsiOfPc[pc & 7] + (pc & 8);
}

std::size_t Digits(int n) {
  return std::to_string(n).size();
}

std::size_t GlyphBytes(const Cell& c) {
  std::string s;
  cp437::AppendUtf8(s, cp437::kToUnicode[c.ch]);
  return s.size();
}

// CSI row ; column H, 1-based.
std::size_t CupBytes(int column, int row) {
  // ESC, [, ; and H are the fixed four; column 9 on row 0 is sent as 1;10, so 4 + 1 + 2 = 7.
  return 4 + Digits(row + 1) + Digits(column + 1);
}

// CSI 0 ; fg ; bg [; 5] m: a renderer that does not track what the terminal has sets them all.
std::size_t FullSgrBytes(const Cell& c) {
  return 10 + (c.blink ? 2 : 0);
}

std::size_t Index(int column, int row) {
  return static_cast<std::size_t>(row * kTermColumns + column);
}

}  // namespace

TermFrame TermFrame::Of(const Screen& screen) {
  TermFrame f;
  int mode = screen.Columns();
  for (int r = 1; r <= kTermRows; ++r)
    for (int c = 1; c <= mode; ++c) {
      const Cell& cell = screen.At(c, r);
      if (mode == 40) {
        // Cell 40 fills terminal columns 78 and 79.
        f.cells[Index(2 * c - 2, r - 1)] = cell;
        f.cells[Index(2 * c - 1, r - 1)] = Cell{' ', cell.fg, cell.bg, cell.blink};
      } else {
        f.cells[Index(c - 1, r - 1)] = cell;
      }
    }
  f.cursorOn = screen.CursorVisible();
  f.cursorColumn = std::clamp(
      mode == 40 ? 2 * screen.CursorColumn() - 2 : screen.CursorColumn() - 1, 0, kTermColumns - 1);
  f.cursorRow = std::clamp(screen.CursorRow() - 1, 0, kTermRows - 1);
  return f;
}

std::size_t RepaintEverythingBytes(const TermFrame& frame) {
  std::size_t bytes = kHideCursor + 3;  // and CSI H
  const Cell* current = nullptr;
  for (int r = 0; r < kTermRows; ++r) {
    for (int c = 0; c < kTermColumns; ++c) {
      const Cell& cell = frame.cells[Index(c, r)];
      // The colours carry over from the end of one row to the start of the next; the null pointer
      // forces an SGR for the first cell.
      if (!current || cell.fg != current->fg || cell.bg != current->bg ||
          cell.blink != current->blink)
        bytes += FullSgrBytes(cell);
      current = &cell;
      bytes += GlyphBytes(cell);
    }
    if (r + 1 < kTermRows) bytes += 2;
  }
  if (frame.cursorOn) bytes += CupBytes(frame.cursorColumn, frame.cursorRow) + kShowCursor;
  return bytes;
}

std::size_t LeastBytes::MoveTo(const TermFrame& frame, int column, int row) const {
  if (row_ == row && column_ == column) return 0;
  std::size_t best = CupBytes(column, row);
  // From an unknown position the relative moves mean nothing, so CUP is the one choice.
  if (row_ < 0) return best;
  if (column == 0 && row == row_) best = std::min<std::size_t>(best, 1);      // CR
  if (column == 0 && row == row_ + 1) best = std::min<std::size_t>(best, 2);  // CR LF
  if (row == row_) best = std::min(best, 3 + Digits(column + 1));             // HPA
  if (row == row_ && column > column_) {
    int gap = column - column_;
    best = std::min(best, gap == 1 ? std::size_t{3} : 3 + Digits(gap));  // CUF
    // Writing the cells in between again, when they need no colour change.
    std::size_t rewrite = 0;
    // From column 10 to 13 on row 4, CUP costs 7, HPA 5 and CUF 4, but three ASCII cells already
    // in the current colours cost 3.
    bool same = true;
    for (int c = column_; c < column && same; ++c) {
      const Cell& cell = frame.cells[Index(c, row)];
      same = Attr{AnsiColour(cell.fg), AnsiColour(cell.bg & 7), cell.blink} == attr_;
      rewrite += GlyphBytes(cell);
    }
    if (same) best = std::min(best, rewrite);
  }
  return best;
}

std::size_t LeastBytes::Next(const TermFrame& frame) {
  std::size_t bytes = 0;
  for (int r = 0; r < kTermRows; ++r)
    for (int c = 0; c < kTermColumns; ++c) {
      const Cell& cell = frame.cells[Index(c, r)];
      if (!first_ && cell == shown_.cells[Index(c, r)]) continue;
      // Priced before attr_ changes, because rewriting the cells in between relies on the colours
      // still in force.
      bytes += MoveTo(frame, c, r);
      Attr want{AnsiColour(cell.fg), AnsiColour(cell.bg & 7), cell.blink};
      if (want != attr_) {
        // CSI params m, each param two characters ("5" for blink on, "25" for off).
        std::size_t params = 0, chars = 0;
        if (want.fg != attr_.fg) ++params, chars += 2;
        if (want.bg != attr_.bg) ++params, chars += 2;
        if (want.blink != attr_.blink) ++params, chars += want.blink ? 1 : 2;
        // At least one attribute differs here, so params - 1 cannot wrap. A new foreground with
        // blink on gives 3 + 3 + 1 = 7.
        bytes += 3 + chars + (params - 1);
        attr_ = want;
      }
      bytes += GlyphBytes(cell);
      column_ = c + 1;
      row_ = r;
      if (column_ == kTermColumns) column_ = row_ = -1;  // the terminal waits to wrap
    }
  if (frame.cursorOn != cursorShown_) bytes += frame.cursorOn ? kShowCursor : kHideCursor;
  cursorShown_ = frame.cursorOn;
  // A hidden cursor is not moved, so the position stays where the last glyph left it.
  if (frame.cursorOn) {
    bytes += MoveTo(frame, frame.cursorColumn, frame.cursorRow);
    column_ = frame.cursorColumn;
    row_ = frame.cursorRow;
  }
  shown_ = frame;
  first_ = false;
  return bytes;
}

}  // namespace bench
