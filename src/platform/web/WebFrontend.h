// The web front-end: the game in a canvas of the page, drawn pixel by pixel from the screen model
// by the shared renderer, keys with their real releases from the page, waits that sleep in the
// browser's event loop until a key, a timer or a change of the page wakes them.
#pragma once
#include <cstdint>

#include "console/Frontend.h"
#include "platform/render/Renderer.h"

// What the canvas shows, kept where the page can read it (tests compare the two): the model's
// cells and glyphs as last drawn and the blink phase they were drawn at.
struct DrawnScreen {
  int32_t columns = 80;
  int32_t cursorColumn = 1, cursorRow = 1;
  int32_t cursorVisible = 0, textShown = 1, cursorShown = 1;
  int32_t canvasWidth = 0, canvasHeight = 0;
  uint32_t draws = 0;
  // Per cell of 25 x 80: code, foreground, background, blink.
  uint8_t cells[Screen::kRows * Screen::kMaxColumns][4] = {};
  GlyphTable glyphs{};
};

class WebFrontend : public Frontend {
 public:
  int64_t Now() override;
  ClockTime WallClock() override;
  void Poll(std::vector<KeyAction>& out) override;
  void Wait(int64_t deadline, bool wantsInput) override;
  void Present(const Screen& screen) override;
  void SetStatus(std::string_view text) override;
  [[noreturn]] void Exit(int code, std::string_view report) override;

 private:
  void Draw();
  void ShowText();

  const Screen* model_ = nullptr;
  ScreenPainter painter_;
  Picture frame_, shown_;  // the screen at 640 x 400, and scaled for the canvas (RGBA)
  Picture canvasFrame_;    // the screen at 640 x 400 in RGBA
  Placement placement_;
  Placement box_;  // where the page shows the canvas, which differs from placement_ at first
  bool fullDraw_ = true;
  bool hidden_ = false;
  ScreenLook look_;
  uint64_t textVersion_ = ~uint64_t{0};
  int64_t lastKeyTime_ = 0;
  DrawnScreen drawn_;
};
