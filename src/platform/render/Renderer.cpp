/*
 * Turns the text screen into pixels and scales them. Time in milliseconds becomes a display frame,
 * and from that a blink phase. ScreenLook uses the phase to tell a front-end whether to draw and
 * when to wake next; ScreenPainter uses it to repaint the cells whose look changed. The rectangles
 * Paint returns can go one by one to StretchArea, which updates the matching part of a scaled
 * picture. Both classes rely on the screen's Version to notice changed cells, so their caches hold
 * only while that number stays the same.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

namespace {
constexpr int kFramesPerSecond = 70;
constexpr int kTextBlinkFrames = 16, kCursorBlinkFrames = 8;
constexpr int kCursorFirstLine = 13, kCursorLastLine = 14;  // the PC's underline cursor
constexpr int kAspectWidth = 640, kAspectHeight = 480;

int64_t FrameAt(int64_t ms) {
  return ms * kFramesPerSecond / 1000;
}
}  // namespace

BlinkPhase BlinkPhaseAt(int64_t ms) {
  int64_t frame = FrameAt(ms);
  return {(frame / kTextBlinkFrames) % 2 == 0, (frame / kCursorBlinkFrames) % 2 == 0};
}

int64_t NextBlinkChange(int64_t ms, bool withCursor) {
  const int64_t period = withCursor ? kCursorBlinkFrames : kTextBlinkFrames;
  // Goes to the start of the next period, strictly after the current frame. The cursor's period of
  // 8 divides the text's 16, so with the cursor no text change is missed.
  int64_t frame = (FrameAt(ms) / period + 1) * period;
  // Rounded up, because a moment rounded down would still lie in the old frame: frame 8 starts at
  // 114.3 ms, FrameAt(114) is 7 and FrameAt(115) is 8.
  return (frame * 1000 + kFramesPerSecond - 1) / kFramesPerSecond;
}

bool HasBlinkingText(const Screen& screen) {
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= screen.Columns(); ++c)
      if (screen.At(c, r).blink) return true;
  return false;
}

bool ScreenLook::TextBlinks(const Screen& screen) {
  // Scanning every cell is worth doing once per version; the address is compared too, since two
  // screens can have equal version numbers.
  if (&screen != blinkScreen_ || screen.Version() != blinkVersion_) {
    blinkScreen_ = &screen;
    blinkVersion_ = screen.Version();
    textBlinks_ = HasBlinkingText(screen);
  }
  return textBlinks_;
}

BlinkPhase ScreenLook::PhaseAt(const Screen& screen, int64_t ms) {
  BlinkPhase phase = BlinkPhaseAt(ms);
  // Pinning the phase of what does not blink keeps it equal from call to call, so Changed does not
  // ask for a redraw that would show nothing new.
  if (!TextBlinks(screen)) phase.textShown = true;
  if (!screen.CursorVisible()) phase.cursorShown = true;
  return phase;
}

bool ScreenLook::Changed(const Screen& screen, BlinkPhase phase) const {
  return screen.Version() != drawnVersion_ || phase != drawnPhase_ ||
         screen.CursorVisible() != drawnCursor_;
}

void ScreenLook::MarkDrawn(const Screen& screen, BlinkPhase phase) {
  drawnVersion_ = screen.Version();
  drawnPhase_ = phase;
  drawnCursor_ = screen.CursorVisible();
}

int64_t ScreenLook::NextChange(const Screen& screen, int64_t ms) {
  if (!TextBlinks(screen) && !screen.CursorVisible()) return kForever;
  return NextBlinkChange(ms, screen.CursorVisible());
}

const std::vector<PixelRect>& ScreenPainter::Paint(const Screen& screen, BlinkPhase phase,
                                                   Picture& picture) {
  bool all = false;
  if (picture.width != kScreenWidth || picture.height != kScreenHeight) {
    picture.Resize(kScreenWidth, kScreenHeight);
    // Resize left every pixel black, so the looks remembered in drawn_ no longer match the picture
    // and must not be used to skip cells.
    all = true;
  }
  if (&picture != picture_ || screen.Columns() != columns_) {
    picture_ = &picture;
    columns_ = screen.Columns();
    drawn_.assign(static_cast<std::size_t>(columns_) * Screen::kRows, Look{});
    all = true;
  }
  // Columns count from 1, so a first column of 0 means that nothing in the row changed.
  rowChanged_.fill({0, 0});
  const std::pair<int, int> cursor{screen.CursorColumn(), screen.CursorRow()};
  // After a new version any cell may differ, so all are compared, but PaintCell still draws only
  // those that do. The list of blinking cells is rebuilt on the way.
  if (all || &screen != screen_ || screen.Version() != version_) {
    screen_ = &screen;
    version_ = screen.Version();
    blinking_.clear();
    for (int r = 1; r <= Screen::kRows; ++r)
      for (int c = 1; c <= columns_; ++c) {
        if (screen.At(c, r).blink) blinking_.emplace_back(c, r);
        PaintCell(screen, phase, picture, c, r, all);
      }
  } else {
    for (auto [c, r] : blinking_) PaintCell(screen, phase, picture, c, r, false);
    PaintCell(screen, phase, picture, cursor.first, cursor.second, false);
    // The cell the cursor was in at the last Paint is checked as well, or its underline would stay
    // behind when the cursor moves.
    if (cursor_.first != 0) PaintCell(screen, phase, picture, cursor_.first, cursor_.second, false);
  }
  cursor_ = cursor;

  changed_.clear();
  const int cellWidth = kScreenWidth / columns_;
  for (int r = 1; r <= Screen::kRows; ++r) {
    auto [first, last] = rowChanged_[static_cast<std::size_t>(r - 1)];
    if (first != 0)
      changed_.push_back(
          {(first - 1) * cellWidth, (r - 1) * 16, (last - first + 1) * cellWidth, 16});
  }
  return changed_;
}

void ScreenPainter::PaintCell(const Screen& screen, BlinkPhase phase, Picture& picture, int c,
                              int r, bool all) {
  const Cell& cell = screen.At(c, r);
  const Glyph& glyph = screen.GlyphOf(cell.ch);
  const bool cursorHere = screen.CursorVisible() && phase.cursorShown &&
                          c == screen.CursorColumn() && r == screen.CursorRow();
  Look look{.fg = kPalette[cell.fg & 15], .bg = kPalette[cell.bg & 7]};
  for (int line = 0; line < 16; ++line) {
    // Hidden text has no lit pixels, so the cell shows its background alone. The cursor lines are
    // set afterwards and so appear on hidden text too, in the cell's foreground colour.
    look.bits[line] = cell.blink && !phase.textShown ? 0 : glyph[line];
    if (cursorHere && line >= kCursorFirstLine && line <= kCursorLastLine) look.bits[line] = 0xFF;
  }
  Look& drawn = drawn_[static_cast<std::size_t>((r - 1) * columns_ + c - 1)];
  if (!all && look == drawn) return;
  drawn = look;
  auto& [first, last] = rowChanged_[static_cast<std::size_t>(r - 1)];
  if (first == 0 || c < first) first = c;
  last = std::max(last, c);
  const int cellWidth = kScreenWidth / columns_;  // a 40-column cell is twice as wide
  const int scale = cellWidth / 8;
  for (int line = 0; line < 16; ++line) {
    uint32_t* out = &picture.argb[static_cast<std::size_t>((r - 1) * 16 + line) * kScreenWidth +
                                  static_cast<std::size_t>((c - 1) * cellWidth)];
    for (int px = 0; px < 8; ++px) {
      uint32_t colour = (look.bits[line] & (0x80 >> px)) ? look.fg : look.bg;
      for (int k = 0; k < scale; ++k) *out++ = colour;
    }
  }
}

void RenderScreen(const Screen& screen, BlinkPhase phase, Picture& picture) {
  // A new painter remembers no picture, so it draws every cell.
  ScreenPainter().Paint(screen, phase, picture);
}

Placement PlacePicture(int areaWidth, int areaHeight) {
  Placement p;
  // For 1920 x 1080 the factor is min(3, 2) = 2, giving 1280 x 960 at (320, 60). An area below 640
  // x 480 in either direction gives 0 and takes the branches below.
  int factor = std::min(areaWidth / kAspectWidth, areaHeight / kAspectHeight);
  if (factor >= 1) {
    p.width = factor * kAspectWidth;
    // Cross-multiplied to compare the proportions without fractions: 500 x 400 is narrower than
    // 4:3, so the width decides and the picture is 500 x 375.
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

Placement FillWithPicture(int areaWidth, int areaHeight) {
  Placement p;
  const int width = std::max(areaWidth, 1), height = std::max(areaHeight, 1);
  if (width * kAspectHeight <= height * kAspectWidth) {
    p.width = width;
    p.height = std::max(width * kAspectHeight / kAspectWidth, 1);
  } else {
    p.height = height;
    p.width = std::max(height * kAspectWidth / kAspectHeight, 1);
  }
  // A whole multiple repeats every pixel column as often as the others.
  const int factor = std::min(width / kAspectWidth, height / kAspectHeight);
  // The whole multiple is taken when it keeps at least nine tenths of the width. In 1366 x 1000
  // the largest fit is 1333 wide and 1280 replaces it; in 1920 x 1080 the fit is 1440 wide, so
  // 1280 is too small.
  if (factor >= 1 && factor * kAspectWidth * 10 >= p.width * 9) {
    p.width = factor * kAspectWidth;
    p.height = factor * kAspectHeight;
  }
  p.x = (width - p.width) / 2;
  p.y = (height - p.height) / 2;
  return p;
}

PixelRect StretchArea(const Picture& screen, Picture& out, PixelRect area) {
  const int64_t srcW = screen.width, srcH = screen.height, dstW = out.width, dstH = out.height;
  if (srcW == 0 || srcH == 0 || dstW == 0 || dstH == 0) return {};
  const int64_t x0 = std::clamp(area.x, 0, screen.width);
  // The lower bound x0 keeps the width from going negative when the area lies outside the screen.
  const int64_t x1 = std::clamp(area.x + area.width, static_cast<int>(x0), screen.width);
  const int64_t y0 = std::clamp(area.y, 0, screen.height);
  const int64_t y1 = std::clamp(area.y + area.height, static_cast<int>(y0), screen.height);
  // Output column x shows source column (2x + 1) * srcW / (2 * dstW); these show [x0, x1).
  const int64_t xBegin = x0 * dstW / srcW, xEnd = (x1 * dstW + srcW - 1) / srcW;
  std::vector<int> column(static_cast<std::size_t>(xEnd - xBegin));
  for (int64_t x = xBegin; x < xEnd; ++x)
    column[static_cast<std::size_t>(x - xBegin)] =
        static_cast<int>((2 * x + 1) * srcW / (2 * dstW));
  const int64_t yBegin = y0 * dstH / srcH, yEnd = (y1 * dstH + srcH - 1) / srcH;
  for (int64_t y = yBegin; y < yEnd; ++y) {
    // Output row y covers source rows [y * srcH, (y + 1) * srcH) in units of 1 / dstH.
    const int64_t from = y * srcH, to = (y + 1) * srcH;
    uint32_t* dst = &out.argb[static_cast<std::size_t>(y * dstW + xBegin)];
    const int64_t first = from / dstH, last = (to - 1) / dstH;
    // The output row lies within one source row, so its pixels are copied unmixed.
    if (first == last) {
      const uint32_t* src = &screen.argb[static_cast<std::size_t>(first * srcW)];
      for (std::size_t i = 0; i < column.size(); ++i) dst[i] = src[column[i]];
      continue;
    }
    for (std::size_t i = 0; i < column.size(); ++i) {
      // Most of a text screen is one colour across the rows blended: nothing to mix there.
      const uint32_t top = screen.argb[static_cast<std::size_t>(first * srcW + column[i])];
      bool same = true;
      for (int64_t s = first + 1; s <= last && same; ++s)
        same = screen.argb[static_cast<std::size_t>(s * srcW + column[i])] == top;
      if (same) {
        dst[i] = top;
        continue;
      }
      int64_t r = 0, g = 0, b = 0;
      for (int64_t s = first; s <= last; ++s) {
        // The weight is the overlap of source row s with the output row, and the weights add up to
        // srcH. From 400 rows to 480, output row 1 covers [400, 800): 80 parts of source row 0 and
        // 320 of row 1.
        const int64_t weight = std::min(to, (s + 1) * dstH) - std::max(from, s * dstH);
        uint32_t p = screen.argb[static_cast<std::size_t>(s * srcW + column[i])];
        r += weight * ((p >> 16) & 0xFF);
        g += weight * ((p >> 8) & 0xFF);
        b += weight * (p & 0xFF);
      }
      // Adding half the divisor rounds to the nearest value, and a channel still cannot exceed 255
      // and spill into the next.
      const int64_t half = srcH / 2;
      dst[i] = 0xFF000000u | static_cast<uint32_t>((r + half) / srcH) << 16 |
               static_cast<uint32_t>((g + half) / srcH) << 8 |
               static_cast<uint32_t>((b + half) / srcH);
    }
  }
  return {static_cast<int>(xBegin), static_cast<int>(yBegin), static_cast<int>(xEnd - xBegin),
          static_cast<int>(yEnd - yBegin)};
}

Picture Stretch(const Picture& screen, int width, int height) {
  Picture out;
  out.Resize(width, height);
  StretchArea(screen, out, {0, 0, screen.width, screen.height});
  return out;
}
