// What a front-end gives the console: a clock, key actions, a view of the screen, the exit.
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "console/Screen.h"

inline constexpr int64_t kForever = std::numeric_limits<int64_t>::max();

// One press or release. A front-end that cannot see releases marks its presses autoRelease
// and the console makes the release itself.
struct KeyAction {
  int64_t time = 0;  // ms on the front-end's clock
  uint8_t scan = 0;  // PC set-1 scan code; a release is the press + 128
  int ch = -1;       // the CP437 character the press types, or -1
  bool autoRelease = false;
};

struct ClockTime {
  uint8_t hours = 0, minutes = 0, seconds = 0;
  uint16_t millis = 0;
  bool operator==(const ClockTime&) const = default;
};

class Frontend {
 public:
  virtual ~Frontend() = default;
  // Milliseconds on a monotonic clock (virtual in the script front-end).
  virtual int64_t Now() = 0;
  // Local wall-clock time at Now().
  virtual ClockTime WallClock() = 0;
  // Appends, in order, the key actions whose time has come. Never blocks.
  virtual void Poll(std::vector<KeyAction>& out) = 0;
  // Blocks until the deadline (on Now()'s scale, or kForever) or until a key action may have
  // arrived. wantsInput: the game waits for the player, not for time.
  virtual void Wait(int64_t deadline, bool wantsInput) = 0;
  // Brings what is shown up to date with the model.
  virtual void Present(const Screen& screen) = 0;
  // The player asked to close the program from outside the game (a window's close button).
  virtual bool CloseRequested() { return false; }
  // A line about the program beside the game's screen (a replay's position and keys), UTF-8:
  // below the screen where there is room, else in the title; "" takes it away.
  virtual void SetStatus(std::string_view /*text*/) {}
  // A game begins (true) or has ended (false): only a game in progress is kept to resume.
  virtual void InGame(bool /*playing*/) {}
  // Ends the program: restores the terminal or closes the window, prints the report (if any)
  // on standard error, exits with the code.
  [[noreturn]] virtual void Exit(int code, std::string_view report) = 0;
};
