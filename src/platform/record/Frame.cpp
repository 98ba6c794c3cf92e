#include "platform/record/Frame.h"

#include <bit>
#include <cstring>

namespace record {

namespace {

constexpr uint64_t kOdd = 0x9E3779B97F4A7C15ULL;

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v;
  h *= kOdd;
  return h ^ (h >> 31);
}

uint64_t Packed(const Cell& c) {
  return uint64_t{c.ch} | uint64_t{c.fg} << 8 | uint64_t{c.bg} << 16 |
         uint64_t{c.blink ? 1u : 0u} << 24;
}

uint64_t Bytes8(const Glyph& g, std::size_t from) {
  uint64_t v = 0;
  for (std::size_t i = 0; i < 8; ++i) v |= uint64_t{g[from + i]} << (8 * i);
  return v;
}

}  // namespace

uint64_t FrameHasher::operator()(const Screen& s) {
  if (hashed_ && last_ == &s && lastVersion_ == s.Version() &&
      lastGlyphVersion_ == s.GlyphVersion() && lastCursor_ == s.CursorVisible())
    return lastHash_;
  hashed_ = true;
  last_ = &s;
  lastVersion_ = s.Version();
  lastGlyphVersion_ = s.GlyphVersion();
  lastCursor_ = s.CursorVisible();
  lastHash_ = Compute(s);
  return lastHash_;
}

uint64_t FrameHasher::Compute(const Screen& s) {
  if (screen_ != &s || glyphVersion_ != s.GlyphVersion()) {
    screen_ = &s;
    glyphVersion_ = s.GlyphVersion();
    glyphs_ = 0x476C797068730000ULL;
    for (int code = 0; code < 256; ++code) {
      auto u = static_cast<uint8_t>(code);
      if (!s.GlyphRedefined(u)) continue;
      glyphs_ = Mix(glyphs_, 0x100 | static_cast<uint64_t>(code));
      glyphs_ = Mix(glyphs_, Bytes8(s.GlyphOf(u), 0));
      glyphs_ = Mix(glyphs_, Bytes8(s.GlyphOf(u), 8));
    }
  }
  const int columns = s.Columns();
  uint64_t head = static_cast<uint64_t>(columns);
  if (s.CursorVisible())
    head |= 1 << 8 | static_cast<uint64_t>(s.CursorColumn()) << 16 |
            static_cast<uint64_t>(s.CursorRow()) << 24;
  // Four lanes, each taking every fourth pair of cells, so that no multiplication waits for the
  // one before: a row of 40 or 80 cells is a whole number of rounds. Each step is one to one in
  // the pair and in the lane, so a single cell that differs always changes the hash.
  uint64_t a = 0x4E65626C6F786672ULL, b = 0x9E3779B97F4A7C15ULL, c = 0xC2B2AE3D27D4EB4FULL,
           d = 0x165667B19E3779F9ULL;
  auto pair = [&s](int column, int row) {
    const Cell* cell = &s.At(column, row);
    // The cells' bytes in that order on a little-endian machine: read as they lie.
    if constexpr (std::endian::native == std::endian::little && sizeof(Cell) == 4) {
      uint64_t v;
      std::memcpy(&v, cell, sizeof v);
      return v;
    }
    return Packed(cell[0]) | Packed(cell[1]) << 32;
  };
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int col = 1; col <= columns; col += 8) {
      a = (a ^ pair(col, r)) * kOdd;
      b = (b ^ pair(col + 2, r)) * kOdd;
      c = (c ^ pair(col + 4, r)) * kOdd;
      d = (d ^ pair(col + 6, r)) * kOdd;
    }
  uint64_t h = Mix(Mix(Mix(Mix(Mix(head, a), b), c), d), glyphs_);
  return Mix(h, 0);
}

Frame Frame::Of(const Screen& s) {
  Frame f;
  f.Take(s);
  return f;
}

void Frame::Take(const Screen& s) {
  columns = s.Columns();
  cursorOn = s.CursorVisible();
  cursorColumn = s.CursorColumn();
  cursorRow = s.CursorRow();
  // A row of the screen lies in one piece, as in the frame.
  for (int r = 1; r <= kRows; ++r)
    std::memcpy(&At(1, r), &s.At(1, r), static_cast<std::size_t>(columns) * sizeof(Cell));
}

void Frame::Reset(int newColumns) {
  columns = newColumns;
  cells.fill(Cell{});
}

std::vector<RowChange> Changes(const Frame& before, const Frame& after) {
  static const Frame blank;  // its cells are blank whatever its mode
  const Frame& from = before.columns == after.columns ? before : blank;
  std::vector<RowChange> changes;
  const std::size_t rowBytes = static_cast<std::size_t>(after.columns) * sizeof(Cell);
  for (int r = 1; r <= Frame::kRows; ++r) {
    if (std::memcmp(&from.At(1, r), &after.At(1, r), rowBytes) == 0) continue;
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
