// The window front-end (SDL2): draws the screen model pixel by pixel, real key presses and
// releases, typed characters through the system's text input, waits that sleep in SDL's queue.
#pragma once
#include <bitset>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "console/Frontend.h"
#include "platform/render/Renderer.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

// Shows the report in a message box on the display, where there is one, until the player
// closes it; for a player who sees no standard error.
void ShowReportInABox(std::string_view report);

class WindowFrontend : public Frontend {
 public:
  // Opens the window; nothing, and the reason in error, when there is no display.
  static std::unique_ptr<WindowFrontend> Open(std::string& error);
  ~WindowFrontend() override;
  WindowFrontend(const WindowFrontend&) = delete;
  WindowFrontend& operator=(const WindowFrontend&) = delete;

  int64_t Now() override;
  ClockTime WallClock() override;
  void Poll(std::vector<KeyAction>& out) override;
  void Wait(int64_t deadline, bool wantsInput) override;
  void Present(const Screen& screen) override;
  bool CloseRequested() override { return closeRequested_; }
  // In the window's title.
  void SetStatus(std::string_view text) override;
  [[noreturn]] void Exit(int code, std::string_view report) override;

  // The report Exit prints is shown in a box on the display too.
  void ShowReportsInABox(bool on) { reportsInABox_ = on; }

  // One event from SDL's queue, as Poll and Wait take them (tests push their own).
  void Handle(const SDL_Event& event);
  bool FullScreen() const;

 private:
  WindowFrontend() = default;
  void Close();
  void Draw();
  // Handles the events in SDL's queue, after reading the display's new ones if readDisplay.
  void TakeEvents(bool readDisplay);
  int64_t EventTime(uint32_t timestamp);
  void KeyDown(const SDL_Event& event);
  void KeyUp(const SDL_Event& event);
  void Text(const SDL_Event& event);
  void Push(KeyAction action, bool takesText);

  SDL_Window* window_ = nullptr;
  SDL_Surface* windowPixels_ = nullptr;  // the window's pixels when last drawn
  SDL_Surface* source_ = nullptr;        // shown_'s pixels, as SDL copies them
  bool sdlStarted_ = false;
  bool reportsInABox_ = false;

  std::deque<KeyAction> keys_;
  bool textGoesToLastPress_ = false;  // the last action is a press still waiting for its text
  std::bitset<512> swallowed_;        // keys whose press the window kept (Alt+Enter)
  int64_t lastEventTime_ = 0;
  int64_t readAt_ = -1;  // when a wait last read the display's events
  bool closeRequested_ = false;

  const Screen* model_ = nullptr;
  ScreenPainter painter_;
  Picture frame_, shown_;  // the screen at 640 x 400, and scaled for the window
  Placement placement_;
  std::vector<SDL_Rect> updates_;
  ScreenLook look_;
  bool fullDraw_ = true;
};
