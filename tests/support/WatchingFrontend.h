// A front-end between the console and the one that really shows the game (the script's, the
// window's): it passes everything on, and lets a look-out see what a player would, each screen
// presented and each wait.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/Frontend.h"

namespace support {

class WatchingFrontend : public Frontend {
 public:
  explicit WatchingFrontend(Frontend& shown) : shown_(shown) {}

  // After each Present, with the screen as it was shown.
  std::function<void(const Screen&)> onPresent;
  // Before each wait, with the screen shown last (the console presents before every wait) and
  // whether the game waits for the player rather than for time.
  std::function<void(const Screen&, bool wantsInput)> onWait;

  int64_t Now() override { return shown_.Now(); }
  ClockTime WallClock() override { return shown_.WallClock(); }
  void Poll(std::vector<KeyAction>& out) override { shown_.Poll(out); }
  void Wait(int64_t deadline, bool wantsInput) override;
  void Present(const Screen& screen) override;
  bool CloseRequested() override { return shown_.CloseRequested(); }
  void SetStatus(std::string_view text) override { shown_.SetStatus(text); }
  [[noreturn]] void Exit(int code, std::string_view report) override;

 private:
  Frontend& shown_;
  const Screen* last_ = nullptr;
};

}  // namespace support
