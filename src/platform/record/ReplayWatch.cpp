/*
 * Paces a replay by tying a recorded moment to a real one: Anchor stores the pair, and Position
 * derives the present moment from the real time gone by since. Pace loops from one recorded moment
 * to the next, reading the viewer's keys, refreshing the status line and sleeping on the real
 * front-end in between. A changed speed or pause anchors again there, so it counts only from that
 * point on. After the recording's end, End keeps looping and only Controls leaves, through Exit.
 */
#include "platform/record/ReplayWatch.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "console/ScanCodes.h"
#include "console/Text.h"

namespace record {

namespace {

constexpr int64_t kStatusTick = 1000;       // ms: the position shown moves by the second
constexpr int64_t kBehind = 250;            // ms late: start again from here rather than rush
constexpr std::size_t kStatusColumns = 80;  // as wide as the game's screen, where it is shown

std::size_t Columns(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    // UTF-8 continuation bytes have the top bits 10 and are not counted, so an arrow of three
    // bytes is one column.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Two digits at the least, as a clock writes minutes and seconds.
std::string TwoDigits(int64_t n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// Times before the start show as zero; 65000 ms gives 01:05 and 3725000 ms gives 1:02:05.
std::string Clock(int64_t ms) {
  int64_t s = std::max<int64_t>(ms, 0) / 1000;
  if (s >= 3600)
    return std::to_string(s / 3600) + ":" + TwoDigits(s / 60 % 60) + ":" + TwoDigits(s % 60);
  return TwoDigits(s / 60) + ":" + TwoDigits(s % 60);
}

}  // namespace

ReplayWatch::ReplayWatch(const Recording& r, Frontend& screen, catalogue::Language language)
    : ReplayFrontend(r, language), screen_(screen), language_(language) {}

// At speed_ 2, 100 real ms are 400 recorded ones; at -1 they are 50.
int64_t ReplayWatch::Recorded(int64_t real) const {
  return speed_ >= 0 ? real << speed_ : real >> -speed_;
}

int64_t ReplayWatch::Real(int64_t recorded, bool roundUp) const {
  if (speed_ < 0) return recorded << -speed_;
  // At speed_ 2, 10 recorded ms are 3 real ones rounded up and 2 otherwise. The slow speeds above
  // multiply, so they need no rounding.
  return (recorded + (roundUp ? (int64_t{1} << speed_) - 1 : 0)) >> speed_;
}

// While paused the clock is not read and the position stands still, except to fit the new bounds.
// std::clamp needs from to be no later than to.
int64_t ReplayWatch::Position(int64_t from, int64_t to) const {
  if (paused_ || !anchored_) return std::clamp(position_, from, to);
  if (speed_ >= kFastest) return to;
  int64_t real = screen_.Now() - anchorReal_;
  int64_t played = Recorded(real);
  return std::clamp(anchorRecorded_ + played, from, to);
}

void ReplayWatch::Anchor(int64_t recorded) {
  anchorRecorded_ = recorded;
  anchorReal_ = screen_.Now();
  anchored_ = true;
}

void ReplayWatch::Pace(int64_t from, int64_t to) {
  if (!anchored_) Anchor(from);
  for (;;) {
    // Worked out before the keys are read, so the time up to a key press counts at the old speed.
    position_ = Position(from, to);
    bool changed = Controls();
    if (changed) {
      // Also drops the time spent paused: on resuming, play goes on from the position where it
      // stopped.
      Anchor(position_);
      ShowStatus(position_, true);
    }
    if (position_ >= to && !paused_) break;
    // Catches a switch to the fastest speed in this very round, when position_ was still worked
    // out at the old one.
    if (speed_ >= kFastest && !paused_) break;
    ShowStatus(position_);
    if (paused_) {
      screen_.Wait(kForever, true);
      continue;
    }
    int64_t left = to - position_;
    int64_t real = Real(left, true);
    int64_t now = screen_.Now();
    // At 2300 ms after the start, 700 are left until the shown second changes; at double speed
    // that is a wait of 350 real ms.
    int64_t nextTick = kStatusTick - (position_ - r_.StartTime()) % kStatusTick;
    int64_t tickReal = Real(nextTick, true);
    // Sleeps until the nearer of the next recorded moment and the next second, and at least 1 ms
    // so the loop does not spin.
    screen_.Wait(now + std::max<int64_t>(1, std::min(real, tickReal)), true);
  }
  position_ = to;
  // A slow screen put the replay behind: it goes on from here at its pace.
  if (speed_ < kFastest && anchored_) {
    int64_t played = screen_.Now() - anchorReal_;
    int64_t due = Real(to - anchorRecorded_, false);
    // A smaller delay leaves the anchor alone, so the following waits come out shorter and make it
    // up.
    if (played - due > kBehind) Anchor(to);
  }
  ShowStatus(position_);
}

bool ReplayWatch::Controls() {
  if (screen_.CloseRequested()) Exit(0, "");
  std::vector<KeyAction> keys;
  screen_.Poll(keys);
  bool changed = false;
  for (const KeyAction& k : keys) {
    // Releases are skipped, or one press of Space would pause and resume at once.
    if (k.scan >= scan::kRelease) continue;
    if (k.scan == scan::kEscape || k.ch == 'q' || k.ch == 'Q') Exit(0, "");
    if (k.scan == scan::kSpace || k.ch == ' ') {
      paused_ = !paused_;
      changed = true;
    } else if (k.scan == scan::kRight || k.ch == '+') {
      speed_ = std::min(speed_ + 1, static_cast<int>(kFastest));
      changed = true;
    } else if (k.scan == scan::kLeft || k.ch == '-') {
      speed_ = std::max(speed_ - 1, static_cast<int>(kSlowest));
      changed = true;
    }
  }
  return changed;
}

void ReplayWatch::ShowStatus(int64_t recorded, bool force) {
  using catalogue::Outside;
  auto say = [&](catalogue::MarkedText t) { return catalogue::SayOutside(language_, t); };
  const std::string at = Clock(recorded - r_.StartTime()), of = " / " + Clock(r_.Length());
  // speed_ 3 reads as ×8 and -2 as ×1/4.
  std::string speed = speed_ >= kFastest ? say(Tr("free", "au plus vite"_cp))
                      : speed_ >= 0      ? "\u00D7" + std::to_string(1 << speed_)
                                    : "\u00D7" + std::string("1/") + std::to_string(1 << -speed_);
  const std::string state = "  " + (ended_    ? say(Tr("free", "fin de l'enregistrement"_cp))
                                    : paused_ ? say(Tr("free", "en pause"_cp))
                                              : speed);
  const std::string frame = std::to_string(differsAt_);
  const std::string note =
      differsAt_ == 0
          ? ""
          : "  [" + catalogue::Fill(say(Tr("free", "l'image %s diffère"_cp)), {frame}) + "]";
  const std::string brief = differsAt_ == 0 ? "" : "  [\u2260 " + frame + "]";
  const std::string keys =
      "  " + (ended_ ? say(Tr("free", "q quitter"_cp))
                     : say(Tr("free", "Espace pause  ←/→ vitesse  q quitter"_cp)));
  const std::string replay = say(Tr("free", "Relecture"_cp));
  // The keys always show: what goes before them gets shorter until the line fits.
  std::string s;
  // From the fullest to the shortest: the title goes first, then the total length, then the
  // wording of the note. The last is used even if it is still too wide.
  for (const std::string& head : {replay + " " + at + of + state + note, at + of + state + note,
                                  at + state + note, at + state + brief}) {
    s = head + keys;
    if (Columns(s) <= kStatusColumns) break;
  }
  if (s == status_ && !force) return;
  status_ = s;
  screen_.SetStatus(s);
}

void ReplayWatch::Shown(const Screen& screen, bool) {
  screen_.Present(screen);
}

// Returns instead of ending, so Wait goes on to Pace and the viewer sees the rest of the
// recording.
void ReplayWatch::Differs(const std::string&) {
  differsAt_ = Presents();
  ShowStatus(position_, true);
}

void ReplayWatch::End(ReplayEnd) {
  // The last screen stays until the viewer leaves.
  ended_ = true;
  ShowStatus(position_, true);
  for (;;) {
    screen_.Wait(kForever, true);
    Controls();
  }
}

void ReplayWatch::Exit(int code, std::string_view report) {
  // The status is cleared first because the front-end's Exit does not come back.
  screen_.SetStatus("");
  screen_.Exit(code, report);
  std::abort();
}

}  // namespace record
