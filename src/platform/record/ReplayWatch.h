// A replay to watch: the recording played on a real front-end (the terminal or the window) at
// its recorded pace. The player's keys steer the replay, never the game: Space pauses and
// resumes, Right or + doubles the speed up to as fast as it goes, Left or - halves it, Escape or
// q stops. A status line (or the title) shows the position, the speed and the keys.
#pragma once
#include <cstdint>
#include <string>

#include "console/Catalogue.h"
#include "platform/record/ReplayFrontend.h"

namespace record {

class ReplayWatch : public ReplayFrontend {
 public:
  // The status line speaks that language.
  ReplayWatch(const Recording& r, Frontend& screen, catalogue::Language language = nullptr);

  [[noreturn]] void Exit(int code, std::string_view report) override;

 protected:
  void Differs(const std::string& report) override;
  void Pace(int64_t from, int64_t to) override;
  [[noreturn]] void End(ReplayEnd end) override;
  void Shown(const Screen& screen, bool matches) override;

 private:
  static constexpr int kSlowest = -3, kFastest = 7;  // speeds 2^-3 .. 2^6, then as fast as it goes
  // The viewer's keys since the last look; false when nothing changed.
  bool Controls();
  void Anchor(int64_t recorded);
  // Real milliseconds as recorded ones at the speed chosen, and back (rounded up for a wait
  // that must not end early).
  int64_t Recorded(int64_t real) const;
  int64_t Real(int64_t recorded, bool roundUp) const;
  int64_t Position(int64_t from, int64_t to) const;
  void ShowStatus(int64_t recorded, bool force = false);

  Frontend& screen_;
  int speed_ = 0;  // the speed is 2^speed_, kFastest: no waiting at all
  bool paused_ = false;
  bool ended_ = false;
  uint64_t differsAt_ = 0;  // the first frame that differed, 0 for none
  int64_t anchorRecorded_ = 0, anchorReal_ = 0;
  bool anchored_ = false;
  int64_t position_ = 0;  // the recorded moment shown
  std::string status_;
  catalogue::Language language_;
};

}  // namespace record
