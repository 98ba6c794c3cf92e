// Two yardsticks for the bytes the terminal painter sends: a renderer that repaints every cell of
// every frame, and the least a frame can cost (the cells that changed, with their colour changes
// and the cursor moves between them).
#pragma once
#include <array>
#include <cstddef>

#include "console/Screen.h"

namespace bench {

inline constexpr int kTermColumns = 80, kTermRows = 25;

// The screen as the terminal front-end lays it out: a 40-column cell is its glyph, then a blank
// in the same colours; the cursor on 0-based terminal cells.
struct TermFrame {
  std::array<Cell, kTermColumns * kTermRows> cells{};
  bool cursorOn = false;
  int cursorColumn = 0, cursorRow = 0;

  static TermFrame Of(const Screen& screen);
};

// Hide the cursor, home, every row with an SGR (reset and colours) wherever the colours change,
// the rows joined by CR LF, then the cursor placed and shown while it is on.
std::size_t RepaintEverythingBytes(const TermFrame& frame);

// The least each frame can cost after the one before. The first frame writes every cell (the
// terminal's own colours are not the game's). Moves use the shortest of CUP, HPA, CUF, CR, CR LF or
// rewriting the unchanged cells in between; SGRs carry only the attributes that change.
class LeastBytes {
 public:
  std::size_t Next(const TermFrame& frame);

 private:
  struct Attr {
    int fg = -1, bg = -1;  // -1: not known
    bool blink = false;
    bool operator==(const Attr&) const = default;
  };
  std::size_t MoveTo(const TermFrame& frame, int column, int row) const;

  TermFrame shown_;
  bool first_ = true;
  Attr attr_;
  int column_ = -1, row_ = -1;  // -1: not known (pending wrap, or nothing written yet)
  bool cursorShown_ = false;
};

}  // namespace bench
