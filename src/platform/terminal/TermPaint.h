// The model's screen on the terminal: PC colours on the terminal's palette, CP437 glyphs as
// Unicode, 40-column cells two terminal columns wide. Only the cells that changed are sent, with
// the shortest moves and colour changes, in one write per frame. Curses sets the terminal up and
// reads the keys; the frames bypass its refresh, which ends every update by resetting the
// colours and so costs more than a one-cell change itself.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/Screen.h"

namespace terminal {

class TermPainter {
 public:
  static constexpr int kColumns = 80, kRows = 25;

  // After start_color: the terminal's sequences; frames are written to fd (curses' output).
  void Init(int fd = 1);
  // Takes what the model shows now (cells and cursor).
  void Take(const Screen& screen);
  // Sends the cells that differ from what the terminal shows, places or hides the cursor.
  void Draw();
  // The terminal no longer shows what was drawn and curses is about to draw on it: the
  // attributes go back to normal, as curses expects them, and the next Draw sends every cell.
  void Invalidate();
  // A line of text on the terminal's row below the screen (cut to the screen's width), in the
  // terminal's own colours; "" blanks the row.
  void DrawStatus(std::string_view utf8);
  // In place of the screen, on a terminal of width x height: those lines of UTF-8 text from the
  // top left in the terminal's own colours, every other cell blank. The next Draw sends every cell.
  void Notice(const std::vector<std::string>& text, int width, int height);
  // The last screen taken as UTF-8 with SGR colours, for the terminal's normal screen once
  // curses is gone: rows end at their last visible cell, trailing blank rows left out.
  std::string PlainFrame() const;

 private:
  using Grid = std::array<Cell, kColumns * kRows>;
  // What the terminal is set to draw with; -1 is the terminal's own colour.
  struct Attr {
    int fg = -1, bg = -1;
    bool bold = false, blink = false;
    bool operator==(const Attr&) const = default;
  };
  Attr AttrOf(const Cell& c) const;
  void SetAttr(const Attr& want);
  void MoveTo(int column, int row);
  void Put(int index);
  void Send();
  void AppendRow(std::string_view utf8, int width);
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

  // The terminal's state as the frames left it; a position of -1 is not known.
  Attr attr_;
  int column_ = -1, row_ = -1;

  // The terminal's sequences.
  int fd_ = 1;
  std::array<std::string, 16> setForeground_;
  std::array<std::string, 8> setBackground_;
  std::string reset_, blinkOn_, boldOn_, leaveMargin_, enterMargin_, clearLine_;
  const char* cup_ = nullptr;
  const char* hpa_ = nullptr;
  const char* cuf_ = nullptr;
  std::string cuf1_, cr_;
  bool lastCellScrolls_ = false;  // writing the bottom-right cell would scroll the screen
  std::string out_;
};

}  // namespace terminal
