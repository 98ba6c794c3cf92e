// The text screen as pixels: 8 x 16 cells from the screen's glyph table in the PC's 16 colours,
// blink and cursor, and the 4:3 picture scaled for a window or a file. No window system here.
#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "console/Frontend.h"
#include "console/Screen.h"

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
// The first moment after ms at which the phase changes: of the cursor and the text when
// withCursor, of the text alone otherwise.
int64_t NextBlinkChange(int64_t ms, bool withCursor = true);
// Whether a cell of the screen holds blinking text.
bool HasBlinkingText(const Screen& screen);

// For a front-end that draws the screen itself: the blink phase the screen shows at a moment,
// whether it then looks other than when last drawn, and when blinking next changes it.
class ScreenLook {
 public:
  // The phase at ms, with what does not blink on this screen left shown (a change of that phase
  // changes nothing on it).
  BlinkPhase PhaseAt(const Screen& screen, int64_t ms);
  // Whether the screen at that phase looks other than when MarkDrawn was last told.
  bool Changed(const Screen& screen, BlinkPhase phase) const;
  // Whether the screen's cells (not its blinking or cursor) changed since MarkDrawn.
  bool CellsChanged(const Screen& screen) const { return screen.Version() != drawnVersion_; }
  void MarkDrawn(const Screen& screen, BlinkPhase phase);
  // The first moment after ms at which the screen's blinking changes what it shows; kForever
  // when nothing on it blinks.
  int64_t NextChange(const Screen& screen, int64_t ms);

 private:
  bool TextBlinks(const Screen& screen);

  uint64_t drawnVersion_ = 0;
  BlinkPhase drawnPhase_;
  bool drawnCursor_ = false;
  const Screen* blinkScreen_ = nullptr;
  uint64_t blinkVersion_ = 0;
  bool textBlinks_ = false;
};

// An area of a picture, in pixels.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// Draws a screen into a picture cell by cell, again only the cells whose look changed since its
// last Paint into that picture: a blinking cursor or character costs its own cell.
class ScreenPainter {
 public:
  // Brings picture (resized to kScreenWidth x kScreenHeight if it is not) up to date with the
  // screen and returns what changed: for each text row with a change, the pixels from its
  // first changed cell to its last, top to bottom.
  const std::vector<PixelRect>& Paint(const Screen& screen, BlinkPhase phase, Picture& picture);

 private:
  // What a cell shows: its glyph's lines with blink and cursor applied, and its two colours.
  struct Look {
    Glyph bits{};
    uint32_t fg = 0, bg = 0;
    bool operator==(const Look&) const = default;
  };
  // Draws the cell if it looks other than when last drawn (always when all).
  void PaintCell(const Screen& screen, BlinkPhase phase, Picture& picture, int column, int row,
                 bool all);

  std::vector<Look> drawn_;
  int columns_ = 0;
  const Picture* picture_ = nullptr;
  // Since the screen last changed, only its blinking cells and the cursor's can look other.
  const Screen* screen_ = nullptr;
  uint64_t version_ = 0;
  std::vector<std::pair<int, int>> blinking_;
  std::pair<int, int> cursor_{0, 0};                  // where the cursor was drawn, or (0, 0)
  std::array<std::pair<int, int>, 25> rowChanged_{};  // first and last column changed per row
  std::vector<PixelRect> changed_;
};

// Draws the whole screen into picture (resized to kScreenWidth x kScreenHeight).
void RenderScreen(const Screen& screen, BlinkPhase phase, Picture& picture);

// Where the 4:3 picture goes in an area of width x height: a whole multiple of 640 x 480 when
// one fits, the largest 4:3 rectangle otherwise, centred.
struct Placement {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Placement&) const = default;
};
Placement PlacePicture(int areaWidth, int areaHeight);
// Where the picture goes to fill an area, as on a page: the largest 4:3 rectangle (a phone's
// screen is rarely a whole multiple of 640 x 480), or the whole multiple when it loses little.
Placement FillWithPicture(int areaWidth, int areaHeight);

// Scales an area of the rendered screen into the pixels of out it covers. Columns are repeated;
// rows are blended where they straddle two output rows, so every pixel row keeps its thickness
// whatever the height. out keeps its size (set it first). Returns the area of out written.
PixelRect StretchArea(const Picture& screen, Picture& out, PixelRect area);
// The whole screen at width x height.
Picture Stretch(const Picture& screen, int width, int height);
