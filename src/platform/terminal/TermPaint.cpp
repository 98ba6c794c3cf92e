#include "platform/terminal/TermPaint.h"

#include "core/Cp437.h"
#include "platform/terminal/Curses.h"

namespace terminal {
namespace {

// The PC orders its colours blue, green, cyan, red...; ANSI orders them red, green, yellow, blue...
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int AnsiColour(int pc) { return kAnsiOfPc[pc & 7] + (pc & 8); }

bool Blank(const Cell& c) { return (c.ch == ' ' || c.ch == 0 || c.ch == 255) && c.bg == 0; }

}  // namespace

// Sixteen colours need a pair for each of the 128 combinations; with fewer, eight and bold.
void TermPainter::Init() { sixteen_ = COLORS >= 16 && COLOR_PAIRS > 16 * 8; }

void TermPainter::Take(const Screen& screen) {
  int mode = screen.Columns();
  bool on = screen.CursorVisible();
  int col = screen.CursorColumn(), row = screen.CursorRow();
  int tcol = mode == 40 ? 2 * col - 2 : col - 1;
  if (taken_ && screen.Version() == takenVersion_ && mode == takenMode_ && on == cursorOn_ &&
      tcol == cursorColumn_ && row - 1 == cursorRow_)
    return;
  for (int r = 1; r <= kRows; ++r) {
    Cell* out = &want_[static_cast<std::size_t>((r - 1) * kColumns)];
    for (int c = 1; c <= mode; ++c) {
      const Cell& cell = screen.At(c, r);
      if (mode == 40) {
        // A wide cell: the glyph, then a blank in the same colours.
        out[2 * c - 2] = cell;
        out[2 * c - 1] = Cell{' ', cell.fg, cell.bg, cell.blink};
      } else {
        out[c - 1] = cell;
      }
    }
  }
  taken_ = true;
  dirty_ = true;
  takenVersion_ = screen.Version();
  takenMode_ = mode;
  cursorOn_ = on;
  cursorColumn_ = std::min(std::max(tcol, 0), kColumns - 1);
  cursorRow_ = std::min(std::max(row - 1, 0), kRows - 1);
}

short TermPainter::PairOf(int fg, int bg, bool allocate) {
  short& pair = pairs_[static_cast<std::size_t>(fg * 8 + bg)];
  if (pair == 0 && allocate && nextPair_ < COLOR_PAIRS && nextPair_ <= 32767) {
    init_extended_pair(nextPair_, AnsiColour(fg), AnsiColour(bg));
    pair = static_cast<short>(nextPair_++);
  }
  return pair;
}

// With sixteen colours every combination has its pair. With eight, the 64 combinations of a
// 64-pair terminal (63 usable) are made to fit: a glyph in its own background's colour is
// unseen, so it is a blank in any pair of that background, and a plain glyph may use the
// swapped pair in reverse video (not a bold one: terminals brighten bold before reversing).
TermPainter::Colouring TermPainter::ColouringOf(int fg, int bg, bool bold) {
  if (sixteen_) return {PairOf(fg, bg, true), false, false};
  if (fg != bg || bold) {
    if (short p = PairOf(fg, bg, false)) return {p, false, false};
    if (!bold && fg != bg)
      if (short p = PairOf(bg, fg, false)) return {p, true, false};
    if (short p = PairOf(fg, bg, true)) return {p, false, false};
    if (fg != bg)
      if (short p = PairOf(bg, fg, false)) return {p, true, false};
  }
  // Unseen, or no pair left for it: a blank keeps at least the background.
  for (int other : {7, 0, 1, 2, 3, 4, 5, 6})
    if (other == bg) continue;
    else if (short p = PairOf(other, bg, other == 7 || other == 0)) return {p, false, true};
  return {0, false, true};
}

void TermPainter::Put(int index) {
  const Cell& c = want_[static_cast<std::size_t>(index)];
  wchar_t glyph[2] = {static_cast<wchar_t>(cp437::kToUnicode[c.ch]), L'\0'};
  attr_t attr = c.blink ? A_BLINK : A_NORMAL;
  int fg = c.fg & 15;
  bool bold = !sixteen_ && fg >= 8;
  if (bold) {
    attr |= A_BOLD;
    fg -= 8;
  }
  Colouring colouring = ColouringOf(fg, c.bg & 7, bold);
  if (colouring.reverse) attr |= A_REVERSE;
  if (colouring.blank) glyph[0] = L' ';
  cchar_t cc;
  setcchar(&cc, glyph, attr, colouring.pair, nullptr);
  // Placed without moving the cursor, so the bottom-right cell never scrolls the terminal.
  mvwadd_wchnstr(stdscr, index / kColumns, index % kColumns, &cc, 1);
}

void TermPainter::Draw() {
  if (!taken_ || (!dirty_ && shownValid_)) return;
  for (int i = 0; i < kColumns * kRows; ++i) {
    if (shownValid_ && want_[static_cast<std::size_t>(i)] == shown_[static_cast<std::size_t>(i)])
      continue;
    Put(i);
  }
  shown_ = want_;
  shownValid_ = true;
  if (cursorOn_) wmove(stdscr, cursorRow_, cursorColumn_);
  if (cursorOn_ != shownCursorOn_ || !shownCursorKnown_) {
    // A hidden cursor may stay wherever the last cell went: no moves sent for it.
    leaveok(stdscr, cursorOn_ ? FALSE : TRUE);
    curs_set(cursorOn_ ? 1 : 0);
    shownCursorOn_ = cursorOn_;
    shownCursorKnown_ = true;
  }
  dirty_ = false;
  wrefresh(stdscr);
}

std::string TermPainter::Sgr(const Cell& c) const {
  int fg = AnsiColour(c.fg), bg = AnsiColour(c.bg & 7);
  int fgCode = fg < 8 ? 30 + fg : sixteen_ ? 90 + fg - 8 : 30 + fg - 8;
  std::string s = "\x1b[0;";
  if (fg >= 8 && !sixteen_) s += "1;";
  s += std::to_string(fgCode);
  s += ';';
  s += std::to_string(40 + bg);
  if (c.blink) s += ";5";
  s += 'm';
  return s;
}

std::string TermPainter::PlainFrame() const {
  if (!taken_) return {};
  auto at = [&](int r, int c) -> const Cell& { return want_[static_cast<std::size_t>(r * kColumns + c)]; };
  auto rowEnd = [&](int r) {
    int end = kColumns;
    while (end > 0 && Blank(at(r, end - 1))) --end;
    return end;
  };
  int rows = kRows;
  while (rows > 0 && rowEnd(rows - 1) == 0) --rows;
  std::string out;
  for (int r = 0; r < rows; ++r) {
    int end = rowEnd(r);
    const Cell* current = nullptr;
    for (int c = 0; c < end; ++c) {
      const Cell& cell = at(r, c);
      if (!current || cell.fg != current->fg || cell.bg != current->bg || cell.blink != current->blink)
        out += Sgr(cell);
      current = &cell;
      cp437::AppendUtf8(out, cp437::kToUnicode[cell.ch]);
    }
    if (current) out += "\x1b[0m";
    out += "\n";
  }
  return out;
}

}  // namespace terminal
