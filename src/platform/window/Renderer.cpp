/*
 * Turns the text screen model into pixels in two steps: RenderScreen paints the cells at a fixed
 * 640 x 400, then StretchRows resamples that picture to a size such as PlacePicture chooses.
 * Nothing is kept between calls; the blink phase is worked out from a time and passed in. Since
 * 400 lines fill a 4:3 height, rows grow by 1.2 even at 640 x 480, which is why rows are blended
 * while columns are only repeated.
 */
#include "platform/window/Renderer.h"

#include <algorithm>

namespace {
constexpr int kFramesPerSecond = 70;
constexpr int kTextBlinkFrames = 16, kCursorBlinkFrames = 8;
constexpr int kCursorFirstLine = 13, kCursorLastLine = 14;  // the PC's underline cursor
constexpr int kAspectWidth = 640, kAspectHeight = 480;

int64_t FrameAt(int64_t ms) { return ms * kFramesPerSecond / 1000; }
}  // namespace

BlinkPhase BlinkPhaseAt(int64_t ms) {
  int64_t frame = FrameAt(ms);
  return {(frame / kTextBlinkFrames) % 2 == 0, (frame / kCursorBlinkFrames) % 2 == 0};
}

// Every text change falls on a cursor change, as 16 is a multiple of 8, so the next cursor
// boundary serves both. The time is rounded up: frame 8 starts at 114.3 ms, and 114 would still
// count as frame 7, so the answer is 115.
int64_t NextBlinkChange(int64_t ms) {
  int64_t frame = (FrameAt(ms) / kCursorBlinkFrames + 1) * kCursorBlinkFrames;
  return (frame * 1000 + kFramesPerSecond - 1) / kFramesPerSecond;
}

bool HasBlinkingText(const Screen& screen) {
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= screen.Columns(); ++c)
      if (screen.At(c, r).blink) return true;
  return false;
}

void RenderScreen(const Screen& screen, BlinkPhase phase, Picture& picture) {
  if (picture.width != kScreenWidth || picture.height != kScreenHeight)
    picture.Resize(kScreenWidth, kScreenHeight);
  const int scale = screen.Columns() == 40 ? 2 : 1;  // a 40-column cell is twice as wide
  for (int r = 1; r <= Screen::kRows; ++r) {
    for (int c = 1; c <= screen.Columns(); ++c) {
      const Cell& cell = screen.At(c, r);
      const Glyph& glyph = screen.GlyphOf(cell.ch);
      // The background has only the eight dark colours, the foreground all sixteen.
      const uint32_t fg = kPalette[cell.fg & 15], bg = kPalette[cell.bg & 7];
      const bool cursorHere = screen.CursorVisible() && phase.cursorShown &&
                              c == screen.CursorColumn() && r == screen.CursorRow();
      for (int line = 0; line < 16; ++line) {
        // Hidden text leaves plain background; the cursor is laid over it afterwards, so it shows
        // there too, in the cell's foreground.
        uint8_t bits = cell.blink && !phase.textShown ? 0 : glyph[line];
        if (cursorHere && line >= kCursorFirstLine && line <= kCursorLastLine) bits = 0xFF;
        uint32_t* out = &picture.argb[static_cast<std::size_t>((r - 1) * 16 + line) * kScreenWidth +
                                      static_cast<std::size_t>((c - 1) * 8 * scale)];
        for (int px = 0; px < 8; ++px) {
          uint32_t colour = (bits & (0x80 >> px)) ? fg : bg;
          for (int k = 0; k < scale; ++k) *out++ = colour;
        }
      }
    }
  }
}

// An area of 1000 x 700 gives 640 x 480 at (180, 110); 600 x 500 fits no multiple and is bound by
// its width, giving 600 x 450 at (0, 25). Sizes never fall below 1, even for an empty area.
Placement PlacePicture(int areaWidth, int areaHeight) {
  Placement p;
  int factor = std::min(areaWidth / kAspectWidth, areaHeight / kAspectHeight);
  if (factor >= 1) {
    p.width = factor * kAspectWidth;
    p.height = factor * kAspectHeight;
  } else if (areaWidth * kAspectHeight <= areaHeight * kAspectWidth) {
    p.width = std::max(areaWidth, 1);
    p.height = std::max(areaWidth * kAspectHeight / kAspectWidth, 1);
  } else {
    p.height = std::max(areaHeight, 1);
    p.width = std::max(areaHeight * kAspectWidth / kAspectHeight, 1);
  }
  p.x = (areaWidth - p.width) / 2;
  p.y = (areaHeight - p.height) / 2;
  return p;
}

std::pair<int, int> StretchRows(const Picture& screen, Picture& out, int rowBegin, int rowEnd) {
  const int64_t srcH = screen.height, dstH = out.height;
  if (srcH == 0 || dstH == 0 || out.width == 0) return {0, 0};
  rowBegin = std::clamp(rowBegin, 0, screen.height);
  rowEnd = std::clamp(rowEnd, rowBegin, screen.height);
  std::vector<int> column(static_cast<std::size_t>(out.width));
  // Samples at the centre of each output pixel, which keeps the index below screen.width.
  for (int x = 0; x < out.width; ++x)
    column[static_cast<std::size_t>(x)] =
        static_cast<int>((int64_t{2} * x + 1) * screen.width / (int64_t{2} * out.width));
  // Rounded outwards to take in output rows only partly covered: at 480 high, source rows 16 to 32
  // give 19 to 39.
  const int64_t yBegin = rowBegin * dstH / srcH;
  const int64_t yEnd = (rowEnd * dstH + srcH - 1) / srcH;
  for (int64_t y = yBegin; y < yEnd; ++y) {
    // Output row y covers source rows [y * srcH, (y + 1) * srcH) in units of 1 / dstH.
    const int64_t from = y * srcH, to = (y + 1) * srcH;
    uint32_t* dst = &out.argb[static_cast<std::size_t>(y) * out.width];
    const int64_t first = from / dstH, last = (to - 1) / dstH;
    if (first == last) {
      const uint32_t* src = &screen.argb[static_cast<std::size_t>(first) * screen.width];
      for (int x = 0; x < out.width; ++x) dst[x] = src[column[static_cast<std::size_t>(x)]];
      continue;
    }
    for (int x = 0; x < out.width; ++x) {
      int64_t r = 0, g = 0, b = 0;
      for (int64_t s = first; s <= last; ++s) {
        // The overlap of the two rows; the weights add up to srcH. At 480 high, output row 19
        // spans 7600 to 8000 and takes 80 of source row 15 and 320 of row 16, even when row 15 is
        // outside the range asked for.
        const int64_t weight = std::min(to, (s + 1) * dstH) - std::max(from, s * dstH);
        uint32_t p = screen.argb[static_cast<std::size_t>(s) * screen.width +
                                 static_cast<std::size_t>(column[static_cast<std::size_t>(x)])];
        r += weight * ((p >> 16) & 0xFF);
        g += weight * ((p >> 8) & 0xFF);
        b += weight * (p & 0xFF);
      }
      const int64_t half = srcH / 2;
      dst[x] = 0xFF000000u | static_cast<uint32_t>((r + half) / srcH) << 16 |
               static_cast<uint32_t>((g + half) / srcH) << 8 | static_cast<uint32_t>((b + half) / srcH);
    }
  }
  return {static_cast<int>(yBegin), static_cast<int>(yEnd)};
}

Picture Stretch(const Picture& screen, int width, int height) {
  Picture out;
  out.Resize(width, height);
  StretchRows(screen, out, 0, screen.height);
  return out;
}
