// The script front-end: key actions from a test, a virtual clock, the exit code reported back.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/Frontend.h"

// Thrown by Exit, so a test sees the exit code instead of the test process ending.
struct ScriptExit {
  int code;
  std::string report;
};

// The game waited for the player and the script had nothing more to give.
struct ScriptOutOfInput : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ScriptFrontend : public Frontend {
 public:
  // Actions that happen when the game next waits for input; the console releases each tap
  // 50 ms after its press.
  void Tap(uint8_t scan, int ch = -1);
  void Type(std::string_view utf8);      // each character tapped, as CP437
  void TypeLine(std::string_view utf8);  // the text, then Enter
  // The text typed at once, faster than the game reads it: every character arrives when the
  // game next waits for input ("\n" is Enter).
  void TypeAhead(std::string_view utf8);
  // Actions at a virtual time (ms); a press placed this way stays down until its release.
  void PressAt(int64_t time, uint8_t scan, int ch = -1);
  void ReleaseAt(int64_t time, uint8_t scan);
  void TapAt(int64_t time, uint8_t scan, int ch = -1);

  // Called when the game waits for the player and no action is left: it may add actions (and
  // return true) after looking at the screen, like a player would.
  void SetFeeder(std::function<bool()> feeder) { feeder_ = std::move(feeder); }

  void SetWallClock(uint8_t hours, uint8_t minutes, uint8_t seconds);
  std::size_t PendingActions() const { return actions_.size(); }
  uint64_t Presents() const { return presents_; }

  int64_t Now() override { return now_; }
  ClockTime WallClock() override;
  void Poll(std::vector<KeyAction>& out) override;
  void Wait(int64_t deadline, bool wantsInput) override;
  void Present(const Screen&) override { ++presents_; }
  [[noreturn]] void Exit(int code, std::string_view report) override;

 private:
  struct Action {
    std::optional<int64_t> time;
    KeyAction key;
    bool withPrevious = false;  // it comes when the action before it does
  };
  std::deque<Action> actions_;
  int64_t now_ = 0;
  int64_t clockBase_ = 12 * 3600;  // wall clock in seconds at virtual time 0
  uint64_t presents_ = 0;
  std::function<bool()> feeder_;
};
