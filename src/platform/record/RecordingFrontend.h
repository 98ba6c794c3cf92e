// Records a game at the console's boundary: it stands between the console and the real
// front-end, passes every call on, and writes each answer (times, the wall clock, key actions,
// a close asked for) and a summary of every presented screen into the recording. The lines go
// out at every wait, so a game killed at any moment leaves a recording valid up to its last wait.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "console/Frontend.h"
#include "platform/record/Frame.h"
#include "platform/record/RecordingWriter.h"

namespace record {

class RecordingFrontend : public Frontend {
 public:
  RecordingFrontend(Frontend& inner, RecordingWriter& out) : inner_(inner), out_(out) {}
  // Goes on with a recording the game was played from up to here (a resumed game): the calls
  // made so far, the answers and the screen last written.
  struct Continued {
    uint64_t nows, clocks, polls, closes, presents;
    std::optional<int64_t> lastNow;
    std::optional<ClockTime> lastClock;
    std::optional<uint64_t> lastHash;
    Frame lastFrame;
  };
  RecordingFrontend(Frontend& inner, RecordingWriter& out, const Continued& from);

  // Where it is now: the calls made, the answers and the screen last written.
  Continued State() const;

  int64_t Now() override;
  ClockTime WallClock() override;
  void Poll(std::vector<KeyAction>& out) override;
  void Wait(int64_t deadline, bool wantsInput) override;
  void Present(const Screen& screen) override;
  bool CloseRequested() override;
  void SetStatus(std::string_view text) override { inner_.SetStatus(text); }
  void InGame(bool playing) override { inner_.InGame(playing); }
  [[noreturn]] void Exit(int code, std::string_view report) override;

 private:
  void Flush();

  Frontend& inner_;
  RecordingWriter& out_;
  uint64_t nows_ = 0, clocks_ = 0, polls_ = 0, closes_ = 0, presents_ = 0;
  std::optional<int64_t> lastNow_;
  std::optional<ClockTime> lastClock_;
  bool closeWritten_ = false;
  // The last screen written, and what it was taken from.
  std::optional<uint64_t> lastHash_;
  Frame frames_[2];  // the last written, and the one taken now
  int shown_ = 0;
  FrameHasher hash_;
};

}  // namespace record
