#include "platform/terminal/TermPaint.h"

#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "console/Cp437.h"
#include "platform/terminal/Curses.h"
#include "platform/terminal/TermWrite.h"

namespace terminal {
namespace {

// The PC orders its colours blue, green, cyan, red...; ANSI orders them red, green, yellow, blue...
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kWriteRetryMs = 100;

int AnsiColour(int pc) {
  return kAnsiOfPc[pc & 7] + (pc & 8);
}

bool Blank(const Cell& c) {
  return (c.ch == ' ' || c.ch == 0 || c.ch == 255) && c.bg == 0;
}

const char* Capability(const char* name) {
  const char* s = tigetstr(name);
  return s == nullptr || s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

std::string Text(const char* name) {
  const char* s = Capability(name);
  return s ? s : "";
}

std::string Param(const char* cap, int a, int b = 0) {
  const char* s = cap ? tiparm(cap, a, b) : nullptr;
  return s ? s : "";
}

// CSI parameters m, alone: such sequences sent together can share one CSI.
bool PlainSgr(std::string_view s) {
  if (s.size() < 4 || s.substr(0, 2) != "\x1b[" || s.back() != 'm') return false;
  return s.substr(2, s.size() - 3).find_first_not_of("0123456789;") == std::string_view::npos;
}

// The parts in their order, each run of plain ones as one sequence.
void AppendSgrs(std::string& out, const std::vector<std::string_view>& parts) {
  std::string merged;
  auto flush = [&] {
    if (!merged.empty()) out += merged + "m";
    merged.clear();
  };
  for (std::string_view p : parts) {
    if (!PlainSgr(p)) {
      flush();
      out += p;
      continue;
    }
    merged += merged.empty() ? "\x1b[" : ";";
    merged += p.substr(2, p.size() - 3);
  }
  flush();
}

}  // namespace

void TermPainter::Init(int fd) {
  fd_ = fd;
  sixteen_ = COLORS >= 16;
  const char* setaf = Capability("setaf");
  const char* setab = Capability("setab");
  for (int c = 0; c < (sixteen_ ? 16 : 8); ++c) setForeground_[c] = Param(setaf, c);
  for (int c = 0; c < 8; ++c) setBackground_[c] = Param(setab, c);
  reset_ = Text("sgr0");
  blinkOn_ = Text("blink");
  boldOn_ = Text("bold");
  cup_ = Capability("cup");
  hpa_ = Capability("hpa");
  cuf_ = Capability("cuf");
  cuf1_ = Text("cuf1");
  cr_ = Text("cr");
  // Without the newline glitch, a terminal with automatic margins scrolls once the last cell
  // is written; with margins switched off around it, it does not.
  lastCellScrolls_ = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  leaveMargin_ = Text("rmam");
  enterMargin_ = Text("smam");
  clearLine_ = Text("el");
}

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

TermPainter::Attr TermPainter::AttrOf(const Cell& c) const {
  Attr a{AnsiColour(c.fg & 15), AnsiColour(c.bg & 7), false, c.blink};
  // With eight colours, a bright foreground is the plain one in bold.
  if (!sixteen_ && a.fg >= 8) {
    a.fg -= 8;
    a.bold = true;
  }
  return a;
}

void TermPainter::SetAttr(const Attr& want) {
  if (want == attr_) return;
  std::vector<std::string_view> parts;
  // Bold and blink only go off with everything else.
  if ((attr_.bold && !want.bold) || (attr_.blink && !want.blink)) {
    parts.push_back(reset_);
    attr_ = Attr{};
  }
  if (want.bold && !attr_.bold) parts.push_back(boldOn_);
  if (want.blink && !attr_.blink) parts.push_back(blinkOn_);
  if (want.fg != attr_.fg) parts.push_back(setForeground_[static_cast<std::size_t>(want.fg)]);
  if (want.bg != attr_.bg) parts.push_back(setBackground_[static_cast<std::size_t>(want.bg)]);
  AppendSgrs(out_, parts);
  attr_ = want;
}

// The shortest way there from where the terminal's cursor is: an absolute move, a column move,
// a carriage return, a move right, or the unchanged cells in between written again.
void TermPainter::MoveTo(int column, int row) {
  if (row == row_ && column == column_) return;
  std::string best = Param(cup_, row, column);
  auto consider = [&](std::string s) {
    if (!s.empty() && s.size() < best.size()) best = std::move(s);
  };
  if (row == row_ && column_ >= 0) {
    if (column == 0) consider(cr_);
    consider(Param(hpa_, column));
    if (column > column_) {
      int gap = column - column_;
      consider(gap == 1 ? cuf1_ : std::string());
      consider(Param(cuf_, gap));
      std::string again;
      bool same = true;
      for (int c = column_; c < column && same && again.size() < best.size(); ++c) {
        const Cell& cell = want_[static_cast<std::size_t>(row * kColumns + c)];
        same = AttrOf(cell) == attr_;
        cp437::AppendUtf8(again, cp437::kToUnicode[cell.ch]);
      }
      if (same) consider(std::move(again));
    }
  }
  out_ += best;
  column_ = column;
  row_ = row;
}

void TermPainter::Put(int index) {
  const Cell& c = want_[static_cast<std::size_t>(index)];
  bool last = index == kColumns * kRows - 1 && lastCellScrolls_;
  if (last && (leaveMargin_.empty() || enterMargin_.empty())) return;  // it would scroll the screen
  MoveTo(index % kColumns, index / kColumns);
  SetAttr(AttrOf(c));
  if (last) out_ += leaveMargin_;
  cp437::AppendUtf8(out_, cp437::kToUnicode[c.ch]);
  if (last) out_ += enterMargin_;
  // Past the last column the terminal waits to wrap: the next move is an absolute one.
  if (++column_ >= kColumns) column_ = row_ = -1;
}

void TermPainter::Draw() {
  if (!taken_ || (!dirty_ && shownValid_)) return;
  // A clear curses has pending goes out before the cells, not over them.
  if (!shownValid_) wrefresh(stdscr);
  bool known = shownCursorKnown_;
  if (!cursorOn_ && (shownCursorOn_ || !known)) curs_set(0);
  for (int i = 0; i < kColumns * kRows; ++i) {
    if (shownValid_ && want_[static_cast<std::size_t>(i)] == shown_[static_cast<std::size_t>(i)])
      continue;
    Put(i);
  }
  shown_ = want_;
  shownValid_ = true;
  if (cursorOn_) MoveTo(cursorColumn_, cursorRow_);
  // Blink or bold left on would carry over into what curses or the shell write next.
  if (attr_.bold || attr_.blink) {
    out_ += reset_;
    attr_ = Attr{};
  }
  Send();
  if (cursorOn_ && (!shownCursorOn_ || !known)) curs_set(1);
  shownCursorOn_ = cursorOn_;
  shownCursorKnown_ = true;
  dirty_ = false;
}

void TermPainter::Invalidate() {
  shownValid_ = shownCursorKnown_ = false;
  if (!(attr_ == Attr{})) {
    out_ += reset_;
    Send();
  }
  attr_ = Attr{};
  column_ = row_ = -1;
}

// A row of text from the cursor, then blank to the end of the row. Code points are cells here
// (the text holds no wide characters); control bytes are left out; the terminal's last column is
// never written, where a cell would wrap or scroll the screen.
void TermPainter::AppendRow(std::string_view utf8, int width) {
  int used = 0;
  for (char ch : utf8) {
    auto b = static_cast<unsigned char>(ch);
    bool starts = (b & 0xC0) != 0x80;  // a character's first byte
    if (starts && used >= width - 1) break;
    if (b < 32) continue;
    used += starts;
    out_ += ch;
  }
  // Without the capability, all but the last column.
  out_ += clearLine_.empty()
              ? std::string(static_cast<std::size_t>(std::max(width - 1 - used, 0)), ' ')
              : clearLine_;
}

void TermPainter::Notice(const std::vector<std::string>& text, int width, int height) {
  Invalidate();
  for (int r = 0; r < height; ++r) {
    out_ += Param(cup_, r, 0);
    AppendRow(r < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(r)] : "", width);
  }
  column_ = row_ = -1;
  Send();
}

// One write for the frame; a terminal that has gone away is the front-end's to notice.
void TermPainter::Send() {
  // A slow terminal is waited for as long as it keeps taking output; one that stalls drops the
  // frame.
  WriteToTerminal(fd_, out_, [this] { return WaitForRoom(fd_, kWriteRetryMs); });
  out_.clear();
}

void TermPainter::DrawStatus(std::string_view utf8) {
  out_ += Param(cup_, kRows, 0);
  if (!(attr_ == Attr{})) out_ += reset_;
  attr_ = Attr{};
  AppendRow(utf8, std::min(COLS, kColumns));
  column_ = row_ = -1;
  Send();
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
  auto at = [&](int r, int c) -> const Cell& {
    return want_[static_cast<std::size_t>(r * kColumns + c)];
  };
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
      if (!current || cell.fg != current->fg || cell.bg != current->bg ||
          cell.blink != current->blink)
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
