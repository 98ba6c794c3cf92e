// The emulated PC text screen: 40 x 25 or 80 x 25 cells, cursor, colours, glyph table.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Cell {
  uint8_t ch = ' ';
  uint8_t fg = 7;
  uint8_t bg = 0;
  bool blink = false;
  bool operator==(const Cell&) const = default;
};

using Glyph = std::array<uint8_t, 16>;
using GlyphTable = std::array<Glyph, 256>;

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kMaxColumns = 80;

  Screen();

  // Mode 40 or 80 columns: clears, homes, light grey on black, default font.
  void SetScreenMode(int columns);
  void ClearScreen();
  void MoveCursor(int column, int row);
  int CursorColumn() const { return col_; }
  int CursorRow() const { return row_; }
  void SetForeground(int c);
  void SetBackground(int c);
  void SetColours(int fg, int bg) {
    SetForeground(fg);
    SetBackground(bg);
  }
  void WriteText(std::string_view cp437);
  void WriteChar(uint8_t code);
  void WriteNumber(long long n);
  void WriteNewLine();

  void DefineGlyph(uint8_t code, const Glyph& bitmap);
  void RestoreFont();
  // The table RestoreFont goes back to; a front-end with a real font sets it.
  void SetDefaultFont(const GlyphTable& font);

  int Columns() const { return columns_; }
  const Cell& At(int column, int row) const { return cells_[Index(column, row)]; }
  uint8_t Foreground() const { return fg_; }
  uint8_t Background() const { return bg_; }
  bool Blinking() const { return blink_; }
  const Glyph& GlyphOf(uint8_t code) const { return glyphs_[code]; }
  bool GlyphRedefined(uint8_t code) const { return glyphs_[code] != defaultFont_[code]; }
  // A row as UTF-8 text (for tests and captures).
  std::string RowText(int row) const;
  // While a line is typed the cursor is shown.
  bool CursorVisible() const { return cursorVisible_; }
  void ShowCursor(bool on) { cursorVisible_ = on; }
  // Counts every change, so a front-end knows when to draw.
  uint64_t Version() const { return version_; }
  // Counts the changes of the glyph table alone.
  uint64_t GlyphVersion() const { return glyphVersion_; }

 private:
  static int Index(int column, int row) { return (row - 1) * kMaxColumns + (column - 1); }
  void ScrollUp();

  std::array<Cell, kRows * kMaxColumns> cells_{};
  int columns_ = 80;
  int col_ = 1;
  int row_ = 1;
  uint8_t fg_ = 7;
  uint8_t bg_ = 0;
  bool blink_ = false;
  bool cursorVisible_ = false;
  GlyphTable glyphs_{};
  GlyphTable defaultFont_{};
  uint64_t version_ = 0;
  uint64_t glyphVersion_ = 0;
};
