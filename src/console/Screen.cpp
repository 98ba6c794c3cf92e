/*
 * Keeps the text screen as a grid of cells, with a cursor and current colours that each written
 * character takes. Text and numbers go through WriteChar, which wraps and scrolls by way of
 * WriteNewLine. Changes to cells or glyphs raise version_, sometimes more than once per call.
 */
#include "console/Screen.h"

#include "console/Cp437.h"

Screen::Screen() {
  SetScreenMode(80);
}

void Screen::SetScreenMode(int columns) {
  columns_ = columns == 40 ? 40 : 80;
  // Colours are set before ClearScreen, which fills the cells with the current ones.
  fg_ = 7;
  bg_ = 0;
  blink_ = false;
  ClearScreen();
  RestoreFont();
}

void Screen::ClearScreen() {
  cells_.fill(Cell{' ', fg_, bg_, false});
  col_ = 1;
  row_ = 1;
  ++version_;
}

void Screen::MoveCursor(int column, int row) {
  // A position outside the current mode's columns is ignored, not clamped.
  if (column < 1 || column > columns_ || row < 1 || row > kRows) return;
  col_ = column;
  row_ = row;
  ++version_;
}

void Screen::SetForeground(int c) {
  // 141 sets blink and leaves colour 13, its low four bits.
  blink_ = c > 15;
  fg_ = static_cast<uint8_t>(c & 15);
}

void Screen::SetBackground(int c) {
  bg_ = static_cast<uint8_t>(c & 7);
}

void Screen::WriteChar(uint8_t code) {
  cells_[Index(col_, row_)] = Cell{code, fg_, bg_, blink_};
  // The wrap comes at once, so a character in the last column of row 25 scrolls the screen.
  if (++col_ > columns_) WriteNewLine();
  ++version_;
}

void Screen::WriteText(std::string_view cp437) {
  for (char c : cp437) WriteChar(static_cast<uint8_t>(c));
}

void Screen::WriteNumber(long long n) {
  WriteText(std::to_string(n));
}

void Screen::WriteNewLine() {
  col_ = 1;
  if (row_ == kRows)
    ScrollUp();
  else
    ++row_;
  ++version_;
}

void Screen::ScrollUp() {
  for (int r = 1; r < kRows; ++r)
    for (int c = 1; c <= kMaxColumns; ++c) cells_[Index(c, r)] = cells_[Index(c, r + 1)];
  for (int c = 1; c <= kMaxColumns; ++c) cells_[Index(c, kRows)] = Cell{' ', fg_, bg_, false};
}

void Screen::DefineGlyph(uint8_t code, const Glyph& bitmap) {
  glyphs_[code] = bitmap;
  ++version_;
  ++glyphVersion_;
}

void Screen::RestoreFont() {
  glyphs_ = defaultFont_;
  ++version_;
  ++glyphVersion_;
}

void Screen::SetDefaultFont(const GlyphTable& font) {
  defaultFont_ = font;
  RestoreFont();
}

std::string Screen::RowText(int row) const {
  std::string s;
  for (int c = 1; c <= columns_; ++c) s += static_cast<char>(At(c, row).ch);
  return cp437::ToUtf8(s);
}
