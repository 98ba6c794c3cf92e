#include "platform/record/ReplayFrontend.h"

#include <cstdlib>

#include "platform/record/FrameReport.h"
#include "platform/record/RecordText.h"
#include "platform/record/RecordedFiles.h"

namespace record {

namespace {

// The reading in force at call number `call`: the last one recorded from a number at or
// before it (the list is walked forward only, as the calls come).
template <class T>
const T* Current(const std::vector<Reading<T>>& list, std::size_t& at, uint64_t call) {
  while (at + 1 < list.size() && list[at + 1].call <= call) ++at;
  // Before the first recorded reading the game sees that first one.
  return list.empty() ? nullptr : &list[at].value;
}

std::string Count(uint64_t n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

std::string Match(uint64_t frames) { return Count(frames, "frame") + (frames == 1 ? " matches" : " match"); }

}  // namespace

ReplayFrontend::ReplayFrontend(const Recording& r) : r_(r) {
  if (r.continues) {
    nows_ = r.continues->nows;
    clocks_ = r.continues->clocks;
    polls_ = r.continues->polls;
    closes_ = r.continues->closes;
    presents_ = firstPresent_ = r.continues->presents;
  }
}

int64_t ReplayFrontend::Now() {
  const int64_t* t = Current(r_.now, nowAt_, nows_++);
  lastNow_ = t ? *t : 0;
  return *lastNow_;
}

int64_t ReplayFrontend::RecordedNow() const { return lastNow_.value_or(r_.StartTime()); }

int64_t ReplayFrontend::NextRecordedNow() const {
  std::size_t at = nowAt_;
  const int64_t* t = Current(r_.now, at, nows_);
  return t ? *t : 0;
}

ClockTime ReplayFrontend::WallClock() {
  const ClockTime* t = Current(r_.clock, clockAt_, clocks_++);
  return t ? *t : ClockTime{};
}

void ReplayFrontend::Poll(std::vector<KeyAction>& out) {
  while (keyAt_ < r_.keys.size() && r_.keys[keyAt_].poll < polls_) ++keyAt_;
  for (; keyAt_ < r_.keys.size() && r_.keys[keyAt_].poll == polls_; ++keyAt_) out.push_back(r_.keys[keyAt_].action);
  ++polls_;
}

bool ReplayFrontend::CloseRequested() {
  // Every call counts, so that a recorder going on from here numbers its own as the game did.
  const bool close = r_.closeAt && closes_ >= *r_.closeAt;
  ++closes_;
  return close;
}

std::string ReplayFrontend::Report(const Screen& screen, uint64_t present, const std::string& what) {
  Frame recorded = r_.frames.empty() ? Frame{} : r_.FrameAt(frameAt_);
  return "frame " + std::to_string(present + 1) + " " + what + " (after " + Count(waits_, "wait") + "):\n" +
         SideBySide(recorded, Frame::Of(screen));
}

void ReplayFrontend::Present(const Screen& screen) {
  uint64_t present = presents_++;
  while (frameAt_ + 1 < r_.frames.size() && r_.frames[frameAt_ + 1].present <= present) ++frameAt_;
  const bool matched = !r_.frames.empty() && r_.frames[frameAt_].present <= present &&
             r_.frames[frameAt_].hash == hash_(screen);
  if (!matched && !pending_ && !reported_) pending_ = Report(screen, present, "differs");
  Shown(screen, matched);
}

void ReplayFrontend::Wait(int64_t, bool) {
  if (waits_ >= r_.waits) {
    // What came after the recording's last wait was never written: no frame of it is judged.
    pending_.reset();
    if (r_.exit)
      End({ReplayEnd::kDiffers, "the game waits again where the recording ended, after " + Count(r_.waits, "wait")});
    End({ReplayEnd::kMatches,
         Match(Shown() > 0 ? Shown() - 1 : 0) + "; the recording stops there, before the game's end"});
  }
  ++waits_;
  if (pending_) {
    std::string report = std::move(*pending_);
    pending_.reset();
    reported_ = true;
    Differs(report);
  }
  Pace(RecordedNow(), NextRecordedNow());
}

void ReplayFrontend::Differs(const std::string& report) { End({ReplayEnd::kDiffers, report}); }

void ReplayFrontend::End(ReplayEnd end) { throw end; }

void ReplayFrontend::Exit(int code, std::string_view report) {
  if (!r_.exit) {
    if (waits_ == r_.waits)
      End({ReplayEnd::kMatches, Match(Shown()) + "; the recording stops before the game's end", code});
    End({ReplayEnd::kDiffers, "the game ended after " + Count(waits_, "wait") + "; the recording goes on to " +
                                  Count(r_.waits, "wait"), code});
  }
  if (pending_) Differs(*pending_);
  if (waits_ != r_.waits)
    End({ReplayEnd::kDiffers, "the game ended after " + Count(waits_, "wait") + ", the recorded one after " +
                                  Count(r_.waits, "wait"), code});
  if (code != r_.exit->code || report != r_.exit->report)
    End({ReplayEnd::kDiffers, "the game ended with code " + std::to_string(code) + " (" + Escape(report) +
                                  "), the recorded one with " + std::to_string(r_.exit->code) + " (" +
                                  Escape(r_.exit->report) + ")", code});
  End({ReplayEnd::kMatches, Shown() == 1 ? Match(1) : "all " + Match(Shown()), code});
  std::abort();  // End never comes back
}

ReplayEnd CheckRecording(const Recording& r, const std::function<void(Console&, uint64_t seed)>& play) {
  // A game shows its first screen before its first wait: there would be nothing to hold it to.
  if (r.frames.empty()) return {ReplayEnd::kDiffers, "the recording holds no frame: there is nothing to check"};
  ReplayFrontend replay(r);
  ReplayFiles files(r);
  Console con(replay, files);
  if (r.continues) con.ContinueRun(r.carried);
  try {
    play(con, r.seed);
  } catch (const ReplayEnd& end) {
    return end;
  }
  return {ReplayEnd::kDiffers, "the program returned without ending"};
}

}  // namespace record
