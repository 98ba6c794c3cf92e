// A presented screen as a recording keeps it: a hash of all the player sees, and the cells as
// text, so that a frame that differs can be shown.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "console/Screen.h"

namespace record {

// The mode, the cursor when shown, every cell of the mode's columns and the glyphs the game
// redefined: what any front-end shows of the screen. A screen that has not changed since it was
// last hashed (its cells, its cursor, its glyphs) is not hashed again, and the glyphs' part is
// kept while the table is unchanged.
class FrameHasher {
 public:
  uint64_t operator()(const Screen& screen);

 private:
  uint64_t Compute(const Screen& screen);

  const Screen* screen_ = nullptr;
  uint64_t glyphVersion_ = 0;
  uint64_t glyphs_ = 0;
  bool hashed_ = false;
  const Screen* last_ = nullptr;
  uint64_t lastVersion_ = 0, lastGlyphVersion_ = 0, lastHash_ = 0;
  bool lastCursor_ = false;
};
inline uint64_t FrameHash(const Screen& screen) {
  return FrameHasher()(screen);
}

struct Frame {
  static constexpr int kRows = Screen::kRows, kColumns = Screen::kMaxColumns;
  int columns = 0;  // 0 until a first frame
  bool cursorOn = false;
  int cursorColumn = 1, cursorRow = 1;
  std::array<Cell, kRows * kColumns> cells{};

  static Frame Of(const Screen& screen);
  // The same in place; the cells past the mode's columns are left as they were.
  void Take(const Screen& screen);
  // Blank cells (light grey on black) in a mode of that many columns.
  void Reset(int newColumns);
  Cell& At(int column, int row) {
    return cells[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
  }
  const Cell& At(int column, int row) const {
    return cells[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
  }
};

// The cells of one row, from first to last (1-based), that changed from one frame to the next.
struct RowChange {
  int row, first, last;
};
// Against blank cells when the mode changed.
std::vector<RowChange> Changes(const Frame& before, const Frame& after);

}  // namespace record
