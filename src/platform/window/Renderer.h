// The text screen as pixels: 8 x 16 cells from the screen's glyph table in the PC's 16 colours,
// blink and cursor, and the 4:3 picture scaled for a window or a file. No window system here.
#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "ui/Screen.h"

// 80 columns of 8 pixels, 25 rows of 16.
inline constexpr int kScreenWidth = 640, kScreenHeight = 400;

// Pixels as 0xAARRGGBB, row after row.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;

  void Resize(int w, int h) {
    width = w;
    height = h;
    argb.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFF000000u);
  }
  uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
};

// The PC's text palette: 0 black, 1 blue, ..., 6 brown, 7 light grey, 8 dark grey, ..., 15 white.
inline constexpr std::array<uint32_t, 16> kPalette = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};

// What blinks is shown or hidden at a moment: the PC turns blinking text on and off every 16
// frames of its 70 Hz display (about twice a second) and the cursor every 8.
struct BlinkPhase {
  bool textShown = true;
  bool cursorShown = true;
  bool operator==(const BlinkPhase&) const = default;
};
BlinkPhase BlinkPhaseAt(int64_t ms);
// The first moment after ms at which the phase changes.
int64_t NextBlinkChange(int64_t ms);
// Whether a cell of the screen holds blinking text.
bool HasBlinkingText(const Screen& screen);

// Draws the whole screen into picture (resized to kScreenWidth x kScreenHeight).
void RenderScreen(const Screen& screen, BlinkPhase phase, Picture& picture);

// Where the 4:3 picture goes in an area of width x height: a whole multiple of 640 x 480 when
// one fits, the largest 4:3 rectangle otherwise, centred.
struct Placement {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Placement&) const = default;
};
Placement PlacePicture(int areaWidth, int areaHeight);

// Scales rows [rowBegin, rowEnd) of the rendered screen into the rows of out they cover. Columns
// are repeated; rows are blended where they straddle two output rows, so every pixel row keeps
// its thickness whatever the height. out keeps its size (set it first). Returns the first output
// row written and the one after the last.
std::pair<int, int> StretchRows(const Picture& screen, Picture& out, int rowBegin, int rowEnd);
// The whole screen at width x height.
Picture Stretch(const Picture& screen, int width, int height);
