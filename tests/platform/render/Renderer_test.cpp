#include "platform/render/Renderer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/render/Png.h"
#include "support/ScratchDir.h"

namespace {

const Glyph kTorpedo = {0, 24, 24, 24, 60, 60, 36, 36, 60, 36, 126, 126, 102, 36, 102, 0};
const Glyph kFull = {255, 255, 255, 255, 255, 255, 255, 255,
                     255, 255, 255, 255, 255, 255, 255, 255};

// A screen whose default font has a full block at 219 and one distinct row pattern per code.
struct PixelScreen {
  Screen screen;
  Picture picture;
  PixelScreen() {
    GlyphTable font{};
    for (int c = 0; c < 256; ++c) font[c].fill(static_cast<uint8_t>(c));
    font[219] = kFull;
    font[' '] = Glyph{};
    screen.SetDefaultFont(font);
    screen.SetScreenMode(80);
  }
  void Put(int col, int row, uint8_t code, int fg, int bg) {
    screen.MoveCursor(col, row);
    screen.SetForeground(fg);
    screen.SetBackground(bg);
    screen.WriteChar(code);
  }
  const Picture& Render(BlinkPhase phase = {}) {
    RenderScreen(screen, phase, picture);
    return picture;
  }
  // The 8 glyph pixels of a cell's line, as the glyph byte they spell (1 = foreground).
  uint8_t LineBits(int col, int row, int line, uint32_t fg) const {
    int scale = screen.Columns() == 40 ? 2 : 1;
    uint8_t bits = 0;
    for (int px = 0; px < 8; ++px)
      if (picture.At(((col - 1) * 8 + px) * scale, (row - 1) * 16 + line) == fg) bits |= 0x80 >> px;
    return bits;
  }
};

TEST(Renderer, CellRowsAreTheGlyphBytesInBothModes) {
  for (int columns : {80, 40}) {
    PixelScreen s;
    s.screen.SetScreenMode(columns);
    s.screen.DefineGlyph(220, kTorpedo);
    s.Put(7, 18, 220, 2, 4);  // green on red
    s.Render();
    for (int line = 0; line < 16; ++line)
      EXPECT_EQ(s.LineBits(7, 18, line, kPalette[2]), kTorpedo[line])
          << columns << " line " << line;
    // Every pixel of the cell is one of its two colours.
    int width = columns == 40 ? 16 : 8;
    for (int y = 17 * 16; y < 18 * 16; ++y)
      for (int x = 6 * width; x < 7 * width; ++x)
        EXPECT_TRUE(s.picture.At(x, y) == kPalette[2] || s.picture.At(x, y) == kPalette[4]);
  }
}

TEST(Renderer, FortyColumnCellsAreSixteenPixelsWide) {
  PixelScreen s;
  s.screen.SetScreenMode(40);
  s.Put(40, 1, 219, 14, 0);  // the last column ends at the picture's right edge
  s.Render();
  EXPECT_EQ(s.picture.At(639, 0), kPalette[14]);
  EXPECT_EQ(s.picture.At(624, 15), kPalette[14]);
  EXPECT_EQ(s.picture.At(623, 0), kPalette[0]);
}

TEST(Renderer, ColoursOfACell) {
  struct Case {
    int fg, bg;
    uint32_t ink, paper;
  };
  for (Case c : {Case{14, 1, 0xFFFFFF55, 0xFF0000AA}, Case{6, 7, 0xFFAA5500, 0xFFAAAAAA},
                 Case{131, 12, 0xFF00AAAA, 0xFFAA0000}, Case{8, 5, 0xFF555555, 0xFFAA00AA}}) {
    PixelScreen s;
    s.Put(3, 2, 0xF0, c.fg, c.bg);  // 1111 0000: four pixels of each colour
    s.Render();
    EXPECT_EQ(s.picture.At(16, 16), c.ink) << c.fg;
    EXPECT_EQ(s.picture.At(23, 31), c.paper) << c.bg;
  }
}

TEST(Renderer, BlinkingTextIsHiddenInTheOffPhase) {
  PixelScreen s;
  s.Put(1, 1, 219, 128 + 12, 1);  // blinking light red on blue
  s.Put(2, 1, 219, 12, 1);
  s.Render({.textShown = false});
  EXPECT_EQ(s.picture.At(0, 0), kPalette[1]);
  EXPECT_EQ(s.picture.At(8, 0), kPalette[12]);  // what does not blink stays
  s.Render({.textShown = true});
  EXPECT_EQ(s.picture.At(0, 0), kPalette[12]);
}

TEST(Renderer, BlinkPhasesFollowTheDisplaysFrames) {
  // 16 frames of 1/70 s shown, 16 hidden; the cursor changes every 8 frames.
  EXPECT_EQ(BlinkPhaseAt(0), (BlinkPhase{true, true}));
  EXPECT_EQ(BlinkPhaseAt(120), (BlinkPhase{true, false}));
  EXPECT_EQ(BlinkPhaseAt(228), (BlinkPhase{true, false}));
  EXPECT_EQ(BlinkPhaseAt(229), (BlinkPhase{false, true}));
  EXPECT_EQ(BlinkPhaseAt(458), (BlinkPhase{true, true}));
  for (int64_t ms : {0, 1, 114, 115, 500, 1234567}) {
    int64_t next = NextBlinkChange(ms);
    EXPECT_GT(next, ms);
    EXPECT_EQ(BlinkPhaseAt(next - 1), BlinkPhaseAt(ms)) << ms;
    EXPECT_NE(BlinkPhaseAt(next), BlinkPhaseAt(ms)) << ms;
    // Without a cursor only the text's changes matter.
    next = NextBlinkChange(ms, false);
    EXPECT_EQ(BlinkPhaseAt(next - 1).textShown, BlinkPhaseAt(ms).textShown) << ms;
    EXPECT_NE(BlinkPhaseAt(next).textShown, BlinkPhaseAt(ms).textShown) << ms;
  }
}

TEST(Renderer, CursorUnderlinesItsCellWhileALineIsTyped) {
  PixelScreen s;
  s.Put(5, 3, ' ', 14, 0);
  s.screen.MoveCursor(5, 3);
  s.Render();
  EXPECT_EQ(s.LineBits(5, 3, 13, kPalette[14]), 0);  // no cursor unless a line is typed
  s.screen.ShowCursor(true);
  s.Render({.cursorShown = true});
  for (int line = 0; line < 16; ++line)
    EXPECT_EQ(s.LineBits(5, 3, line, kPalette[14]), line == 13 || line == 14 ? 0xFF : 0) << line;
  s.Render({.cursorShown = false});
  EXPECT_EQ(s.LineBits(5, 3, 13, kPalette[14]), 0);
}

TEST(Renderer, RedefinedGlyphShowsAtOnceAndRestoreFontUndoesIt) {
  PixelScreen s;
  s.Put(10, 5, 220, 15, 0);
  s.screen.DefineGlyph(220, kTorpedo);
  s.Render();
  EXPECT_EQ(s.LineBits(10, 5, 10, kPalette[15]), 126);
  s.screen.RestoreFont();
  s.Render();
  for (int line = 0; line < 16; ++line) EXPECT_EQ(s.LineBits(10, 5, line, kPalette[15]), 220);
}

TEST(Renderer, PlacementKeepsFourToThree) {
  struct Case {
    int w, h;
    Placement want;
  };
  for (Case c : {Case{640, 480, {0, 0, 640, 480}}, Case{1920, 1080, {320, 60, 1280, 960}},
                 Case{1000, 1000, {180, 260, 640, 480}}, Case{320, 240, {0, 0, 320, 240}},
                 Case{400, 100, {133, 0, 133, 100}}, Case{2560, 1440, {320, 0, 1920, 1440}}})
    EXPECT_EQ(PlacePicture(c.w, c.h), c.want) << c.w << "x" << c.h;
}

TEST(Renderer, FillingAnAreaTakesAllOfItButForAWholeMultipleThatLosesLittle) {
  struct Case {
    int w, h;
    Placement want;
  };
  for (Case c : {Case{1170, 1414, {0, 268, 1170, 877}}, Case{390, 292, {0, 0, 389, 292}},
                 Case{1300, 1000, {10, 20, 1280, 960}}, Case{1280, 954, {4, 0, 1272, 954}},
                 Case{2532, 1000, {626, 20, 1280, 960}}, Case{1200, 900, {0, 0, 1200, 900}},
                 Case{0, 0, {0, 0, 1, 1}}})
    EXPECT_EQ(FillWithPicture(c.w, c.h), c.want) << c.w << "x" << c.h;
}

// What a front-end that draws the screen must draw again, and when blinking next wakes it.
TEST(Renderer, ScreenLookWakesOnlyForWhatBlinksOnTheScreen) {
  Screen screen;
  ScreenLook look;
  screen.WriteText("calme");
  EXPECT_EQ(look.NextChange(screen, 100), kForever);
  EXPECT_EQ(look.PhaseAt(screen, 250), (BlinkPhase{true, true})) << "nothing blinks: always shown";
  look.MarkDrawn(screen, look.PhaseAt(screen, 250));
  EXPECT_FALSE(look.Changed(screen, look.PhaseAt(screen, 5000)));

  screen.SetForeground(16 + 14);
  screen.WriteChar('*');
  EXPECT_TRUE(look.Changed(screen, look.PhaseAt(screen, 5000))) << "a new cell";
  EXPECT_EQ(look.NextChange(screen, 100), NextBlinkChange(100, false));
  EXPECT_EQ(look.PhaseAt(screen, 250), (BlinkPhase{false, true}));
  look.MarkDrawn(screen, look.PhaseAt(screen, 250));
  EXPECT_FALSE(look.Changed(screen, look.PhaseAt(screen, 300)));
  EXPECT_TRUE(look.Changed(screen, look.PhaseAt(screen, 500))) << "the text shown again";

  screen.ShowCursor(true);
  EXPECT_EQ(look.NextChange(screen, 100), NextBlinkChange(100, true));
  EXPECT_TRUE(look.Changed(screen, look.PhaseAt(screen, 300))) << "the cursor appeared";
}

TEST(Renderer, StretchKeepsEveryRowsThicknessAndWritesOnlyTheAreaAsked) {
  Picture src;
  src.Resize(640, 400);
  for (int y = 16; y < 32; ++y)
    for (int x = 0; x < 640; ++x) src.argb[static_cast<std::size_t>(y) * 640 + x] = 0xFFFFFFFF;
  Picture out;
  out.Resize(1280, 960);  // 2.4 output rows for each row of the screen
  std::fill(out.argb.begin(), out.argb.end(), 0xFF123456u);
  PixelRect written = StretchArea(src, out, {0, 16, 640, 16});
  // 16 * 2.4 = 38.4: row 38 is shared with row 15.
  EXPECT_EQ(written, (PixelRect{0, 38, 1280, 77 - 38}));
  EXPECT_EQ(out.At(0, 37), 0xFF123456u);  // not asked for: left as it was
  EXPECT_EQ(out.At(0, 77), 0xFF123456u);
  for (int y = 39; y < 76; ++y) EXPECT_EQ(out.At(1279, y), 0xFFFFFFFFu) << y;
  // Row 38 covers 0.4 of black row 15 and 0.6 of white row 16; row 76 0.8 white, 0.2 black.
  EXPECT_EQ(out.At(5, 38), 0xFF999999u);
  EXPECT_EQ(out.At(5, 76), 0xFFCCCCCCu);
  // One cell, at 1.5 times its width: the columns it covers and no other.
  Picture wide;
  wide.Resize(960, 600);
  std::fill(wide.argb.begin(), wide.argb.end(), 0xFF123456u);
  written = StretchArea(src, wide, {80, 16, 8, 16});
  EXPECT_EQ(written, (PixelRect{120, 24, 12, 24}));
  EXPECT_EQ(wide.At(119, 30), 0xFF123456u);
  EXPECT_EQ(wide.At(132, 30), 0xFF123456u);
  for (int x = 120; x < 132; ++x) EXPECT_EQ(wide.At(x, 30), 0xFFFFFFFFu) << x;
  // Whole multiples repeat rows exactly.
  Picture twice = Stretch(src, 640, 800);
  for (int y = 0; y < 800; ++y)
    EXPECT_EQ(twice.At(3, y), y >= 32 && y < 64 ? 0xFFFFFFFFu : 0xFF000000u);
}

TEST(Renderer, PainterRedrawsOnlyTheCellsWhoseLookChanged) {
  PixelScreen s;
  ScreenPainter painter;
  s.Put(3, 2, 219, 128 + 12, 1);  // blinking
  s.Put(70, 2, 'A', 7, 0);
  s.screen.MoveCursor(10, 20);
  s.screen.ShowCursor(true);
  EXPECT_EQ(painter.Paint(s.screen, {}, s.picture).size(), 25u);  // the first paint: every row
  EXPECT_TRUE(painter.Paint(s.screen, {}, s.picture).empty());
  // The text blinks off and the cursor goes: two cells, each its own row's area.
  std::vector<PixelRect> want = {{16, 16, 8, 16}, {72, 304, 8, 16}};
  EXPECT_EQ(painter.Paint(s.screen, {false, false}, s.picture), want);
  EXPECT_EQ(s.picture.At(16, 16), kPalette[1]);
  EXPECT_EQ(painter.Paint(s.screen, {true, true}, s.picture), want);
  // The line typed, the cursor is hidden: its cell alone.
  s.screen.ShowCursor(false);
  want = {{72, 304, 8, 16}};
  EXPECT_EQ(painter.Paint(s.screen, {true, true}, s.picture), want);
  // Two changes on one row: the area from the first to the last.
  s.Put(5, 2, 'B', 7, 0);
  s.Put(60, 2, 'C', 7, 0);
  want = {{16, 16, (60 - 3 + 1) * 8, 16}};  // the blinking cell went off as well
  EXPECT_EQ(painter.Paint(s.screen, {false, true}, s.picture), want);
  // What a fresh render draws, the painter has drawn.
  Picture fresh;
  RenderScreen(s.screen, {false, true}, fresh);
  EXPECT_EQ(fresh.argb, s.picture.argb);
  // Another mode, or a picture drawn by someone else, starts over.
  s.screen.SetScreenMode(40);
  EXPECT_EQ(painter.Paint(s.screen, {}, s.picture).size(), 25u);
  EXPECT_EQ(painter.Paint(s.screen, {}, fresh).size(), 25u);
}

TEST(Png, WritesTheScreenAsTheDisplayShowsIt) {
  PixelScreen s;
  s.Put(1, 1, 219, 128 + 14, 1);
  s.Put(2, 1, 'A', 2, 4);
  support::ScratchDir dir;
  std::string path = (dir.Path() / "screen.png").string();
  std::string error;
  ASSERT_TRUE(WritePng(s.screen, path, BlinkPhase{}, error)) << error;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  ASSERT_EQ(image.width, 640u);
  ASSERT_EQ(image.height, 400u);
  s.Render();
  for (int y = 0; y < 400; y += 3)
    for (int x = 0; x < 640; x += 5) {
      uint32_t p = s.picture.At(x, y);
      const uint8_t* q = &rgb[(static_cast<std::size_t>(y) * 640 + x) * 3];
      ASSERT_EQ((uint32_t{q[0]} << 16 | q[1] << 8 | q[2]), p & 0xFFFFFF) << x << "," << y;
    }
  EXPECT_FALSE(WritePng(s.screen, "/nonexistent-dir/x.png", BlinkPhase{}, error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

}  // namespace
