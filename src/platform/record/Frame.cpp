#include "platform/record/Frame.h"

namespace record {

namespace {

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v;
  h *= 0x9E3779B97F4A7C15ULL;
  return h ^ (h >> 31);
}

uint64_t Packed(const Cell& c) {
  return uint64_t{c.ch} | uint64_t{c.fg} << 8 | uint64_t{c.bg} << 16 | uint64_t{c.blink ? 1u : 0u} << 24;
}

uint64_t Bytes8(const Glyph& g, std::size_t from) {
  uint64_t v = 0;
  for (std::size_t i = 0; i < 8; ++i) v |= uint64_t{g[from + i]} << (8 * i);
  return v;
}

}  // namespace

uint64_t FrameHash(const Screen& s) {
  const int columns = s.Columns();
  uint64_t h = Mix(0x4E65626C6F786672ULL, static_cast<uint64_t>(columns));
  if (s.CursorVisible())
    h = Mix(h, 1 | static_cast<uint64_t>(s.CursorColumn()) << 8 | static_cast<uint64_t>(s.CursorRow()) << 16);
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= columns; c += 2) h = Mix(h, Packed(s.At(c, r)) | Packed(s.At(c + 1, r)) << 32);
  for (int code = 0; code < 256; ++code) {
    auto u = static_cast<uint8_t>(code);
    if (!s.GlyphRedefined(u)) continue;
    h = Mix(h, 0x100 | static_cast<uint64_t>(code));
    h = Mix(h, Bytes8(s.GlyphOf(u), 0));
    h = Mix(h, Bytes8(s.GlyphOf(u), 8));
  }
  return Mix(h, 0);
}

Frame Frame::Of(const Screen& s) {
  Frame f;
  f.columns = s.Columns();
  f.cursorOn = s.CursorVisible();
  f.cursorColumn = s.CursorColumn();
  f.cursorRow = s.CursorRow();
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= f.columns; ++c) f.At(c, r) = s.At(c, r);
  return f;
}

void Frame::Reset(int newColumns) {
  columns = newColumns;
  cells.fill(Cell{});
}

std::vector<RowChange> Changes(const Frame& before, const Frame& after) {
  Frame blank;
  const Frame& from = before.columns == after.columns ? before : (blank.Reset(after.columns), blank);
  std::vector<RowChange> changes;
  for (int r = 1; r <= Frame::kRows; ++r) {
    int first = 0, last = 0;
    for (int c = 1; c <= after.columns; ++c) {
      if (from.At(c, r) == after.At(c, r)) continue;
      if (first == 0) first = c;
      last = c;
    }
    if (first != 0) changes.push_back({r, first, last});
  }
  return changes;
}

}  // namespace record
