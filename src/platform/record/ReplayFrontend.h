// Plays a recording back: to the game it is the front-end it was recorded on, answering each
// call with the recorded answer to the call of that number, and it holds every presented screen
// against the recorded one. By itself it checks: no screen, no waiting, and the end (the first
// frame that differs, the recording's end, the game's exit) thrown as a ReplayEnd.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "console/Console.h"
#include "console/Frontend.h"
#include "platform/record/Frame.h"
#include "platform/record/Recording.h"

namespace record {

struct ReplayEnd {
  enum Result { kMatches, kDiffers } result;
  std::string message;  // a line, or the report of the frame that differs
  int code = 0;         // the game's exit code, when it ended
};

class ReplayFrontend : public Frontend {
 public:
  // A recording that starts at a later game of its run takes up its calls' numbers there. Its
  // reports (a frame that differs, the end) are said in that language.
  explicit ReplayFrontend(const Recording& r, catalogue::Language language = nullptr);

  int64_t Now() override;
  ClockTime WallClock() override;
  void Poll(std::vector<KeyAction>& out) override;
  void Wait(int64_t deadline, bool wantsInput) override;
  void Present(const Screen& screen) override;
  bool CloseRequested() override;
  [[noreturn]] void Exit(int code, std::string_view report) override;

  uint64_t Presents() const { return presents_; }
  // How many calls of each kind the game has made.
  struct Calls {
    uint64_t nows, clocks, polls, closes, presents;
  };
  Calls CallsMade() const { return {nows_, clocks_, polls_, closes_, presents_}; }

 protected:
  // The recorded time the game is at, and the one its next reading of the clock will give.
  int64_t RecordedNow() const;
  int64_t NextRecordedNow() const;
  // A frame that differs from the recording (the first one), once a later wait shows that the
  // recording had that frame too.
  virtual void Differs(const std::string& report);
  // The game waits between two recorded moments (a replay to watch lets that time go by).
  virtual void Pace(int64_t /*from*/, int64_t /*to*/) {}
  // The recording ends here: it stops at its last wait, or the game has ended.
  [[noreturn]] virtual void End(ReplayEnd end);
  // The screen presented, and whether it matches the recording.
  virtual void Shown(const Screen& /*screen*/, bool /*matches*/) {}

  const Recording& r_;

 private:
  std::string Report(const Screen& screen, uint64_t present);
  std::string Waits(uint64_t n) const;       // "3 waits"
  std::string Match(uint64_t frames) const;  // "3 frames match"

  catalogue::Language language_;

  // The screens this recording's game has shown (one that starts at a later game of its run
  // numbers them on from the games before).
  uint64_t Shown() const { return presents_ - firstPresent_; }

  uint64_t nows_ = 0, clocks_ = 0, polls_ = 0, closes_ = 0, presents_ = 0, waits_ = 0;
  uint64_t firstPresent_ = 0;
  std::size_t nowAt_ = 0, clockAt_ = 0, keyAt_ = 0, frameAt_ = 0;
  std::optional<int64_t> lastNow_;
  // The screen last judged, so that one presented again unchanged is not hashed again.
  FrameHasher hash_;
  std::optional<std::string> pending_;  // the report of a frame that differs, not yet confirmed
  bool reported_ = false;
};

// Plays the recording without a screen, as fast as it goes: play runs the program on the console
// it is given, from the recorded seed, with the recording's files; the end as the replay met it.
// Its reports are said in that language.
ReplayEnd CheckRecording(const Recording& r,
                         const std::function<void(Console&, uint64_t seed)>& play,
                         catalogue::Language language = nullptr);

}  // namespace record
