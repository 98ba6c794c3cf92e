// Bringing an interrupted game back: its journal is played again without a screen, without
// pauses and without waiting, every frame held against the journal's, up to its last wait; there
// the real front-end takes over, shows that screen, and the game goes on, journaled as before.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/Catalogue.h"
#include "console/Console.h"
#include "console/Files.h"
#include "console/Frontend.h"
#include "platform/record/RecordedFiles.h"
#include "platform/record/Recording.h"
#include "platform/record/RecordingFrontend.h"
#include "platform/record/RecordingWriter.h"
#include "platform/record/ReplayFrontend.h"

namespace record {

// The bytes of a journal up to the end of its last whole wait (0 when it has none).
std::size_t LastWholeWait(std::string_view bytes);
// The journal as a game to resume: nothing, and why in a few words of that language, when it is
// not one.
std::optional<Recording> ResumableJournal(std::string_view bytes, std::string_view version,
                                          std::string& why, catalogue::Language lang = nullptr);

// Answers from the journal until its last wait; there it shows the screen on the live front-end
// and from then on passes every call to a recorder that goes on with the journal where it
// stopped, in front of the live front-end, on the journal's clock (the time the program was away
// is not the game's).
class ResumeFrontend : public ReplayFrontend {
 public:
  // atLive: called once the journal has been played through, before the live front-end waits.
  ResumeFrontend(const Recording& r, Frontend& live, RecordingWriter& out,
                 std::function<void()> atLive, catalogue::Language language);

  bool Live() const { return recorder_.has_value(); }
  // The recorder that goes on with the journal, once the game is live.
  const RecordingFrontend* Recorder() const { return recorder_ ? &*recorder_ : nullptr; }
  // The games of the run begun so far, the one the journal starts at included.
  uint64_t GamesBegun() const { return games_; }
  int64_t Now() override;
  ClockTime WallClock() override;
  void Poll(std::vector<KeyAction>& out) override;
  void Wait(int64_t deadline, bool wantsInput) override;
  void Present(const Screen& screen) override;
  bool CloseRequested() override;
  void SetStatus(std::string_view text) override { shifted_.SetStatus(text); }
  void InGame(bool playing) override;
  [[noreturn]] void Exit(int code, std::string_view report) override;

 protected:
  void Shown(const Screen& screen, bool matches) override;

 private:
  // The live front-end on the journal's clock.
  class Shifted : public Frontend {
   public:
    explicit Shifted(Frontend& live) : live_(live) {}
    int64_t offset = 0;  // the journal's clock less the live one
    int64_t Now() override { return live_.Now() + offset; }
    ClockTime WallClock() override { return live_.WallClock(); }
    void Poll(std::vector<KeyAction>& out) override;
    void Wait(int64_t deadline, bool wantsInput) override {
      live_.Wait(deadline == kForever ? kForever : deadline - offset, wantsInput);
    }
    void Present(const Screen& screen) override { live_.Present(screen); }
    bool CloseRequested() override { return live_.CloseRequested(); }
    void SetStatus(std::string_view text) override { live_.SetStatus(text); }
    void InGame(bool playing) override { live_.InGame(playing); }
    [[noreturn]] void Exit(int code, std::string_view report) override;

   private:
    Frontend& live_;
  };

  Shifted shifted_;
  RecordingWriter& out_;
  std::function<void()> atLive_;
  std::optional<RecordingFrontend> recorder_;
  uint64_t waits_ = 0;
  uint64_t games_;
  std::optional<int64_t> lastNow_;
  std::optional<ClockTime> lastClock_;
  const Screen* shown_ = nullptr;
};

// The files of a resumed game: the journal's while it is played again (a rewrite ends as it
// did), the disk's from the moment the game is live again.
class ResumeFiles : public ReplayFiles {
 public:
  ResumeFiles(const Recording& r, Files& disk, const ResumeFrontend& front)
      : ReplayFiles(r), disk_(disk), front_(front) {}
  Kind KindOf(const std::string& path) override;
  std::unique_ptr<FileReader> Open(const std::string& path, std::string& reason) override;

 protected:
  Replaced Commit(uint64_t call, const std::string& path, std::string_view bytes,
                  std::string& reason) override;

 private:
  Files& disk_;
  const ResumeFrontend& front_;
};

// What a failed resume says, in one line of that language.
std::string WhyNotResumed(const ReplayEnd& end, catalogue::Language lang = nullptr);

}  // namespace record
