// The model's screen on the terminal: PC colours on the terminal's palette, CP437 glyphs as
// Unicode, 40-column cells two terminal columns wide; only cells that changed are sent.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "ui/Screen.h"

namespace terminal {

class TermPainter {
 public:
  static constexpr int kColumns = 80, kRows = 25;

  // After start_color: 16 colours when the terminal has them, else 8 with bold for bright.
  void Init();
  // Takes what the model shows now (cells and cursor).
  void Take(const Screen& screen);
  // Sends the cells that differ from what the terminal shows, places or hides the cursor.
  void Draw();
  // The terminal no longer shows what was drawn: the next Draw sends every cell.
  void Invalidate() { shownValid_ = shownCursorKnown_ = false; }
  // The last screen taken as UTF-8 with SGR colours, for the terminal's normal screen once
  // curses is gone: rows end at their last visible cell, trailing blank rows left out.
  std::string PlainFrame() const;

 private:
  using Grid = std::array<Cell, kColumns * kRows>;
  struct Colouring {
    short pair;
    bool reverse;  // the pair holds the colours swapped
    bool blank;    // the glyph would not be seen: draw a blank
  };
  short PairOf(int fg, int bg, bool allocate);
  Colouring ColouringOf(int fg, int bg, bool bold);
  void Put(int index);
  std::string Sgr(const Cell& c) const;

  Grid want_{};
  Grid shown_{};
  bool shownValid_ = false;
  bool taken_ = false;
  bool dirty_ = false;  // taken since the last Draw
  uint64_t takenVersion_ = 0;
  int takenMode_ = 0;
  int cursorColumn_ = 0, cursorRow_ = 0;  // 0-based terminal cell
  bool cursorOn_ = false;
  bool shownCursorOn_ = false;
  bool shownCursorKnown_ = false;
  bool sixteen_ = true;
  std::array<short, 16 * 8> pairs_{};
  int nextPair_ = 1;
};

}  // namespace terminal
