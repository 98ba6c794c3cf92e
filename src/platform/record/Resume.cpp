/*
 * Replays a journal up to its last wait, then builds a recorder in front of the live front-end and
 * lets the game go on through it. recorder_ is the switch: while it is empty the replaying base
 * answers the game, and once filled the recorder does. ResumeFiles follows the same switch through
 * Live(), so calls and files change over together. The handover happens inside Wait, with the
 * game's own state already rebuilt by the replay.
 */
#include "platform/record/Resume.h"

#include <cstdlib>

#include "console/Text.h"
#include "platform/record/Journal.h"

namespace record {

std::size_t LastWholeWait(std::string_view bytes) {
  // The newline in front makes sure the line is a lone w. In "start\nw\nk" the match is at 5 and
  // the result 8, which keeps the closing newline and drops the k; a match gives at least 3, so 0
  // can mean none.
  std::size_t at = bytes.rfind("\nw\n");
  return at == std::string_view::npos ? 0 : at + 3;
}

std::optional<Recording> ResumableJournal(std::string_view bytes, std::string_view version,
                                          std::string& why, catalogue::Language lang) {
  // Cutting before parsing keeps a line broken off at the end from making the whole journal
  // unreadable.
  std::size_t cut = LastWholeWait(bytes);
  if (cut == 0) {
    why = catalogue::SayOutside(lang, Tr("free", "il ne contient aucune attente entière"_cp));
    return std::nullopt;
  }
  std::string error;
  std::optional<Recording> r = ParseRecording(bytes.substr(0, cut), error, lang);
  if (!r) {
    why = catalogue::SayOutside(lang, Tr("free", "il est abîmé (%s)"_cp), {error});
  } else if (r->game != version) {
    why = catalogue::SayOutside(
        lang, Tr("free", "il a été écrit par Nebulox %1$s, et voici Nebulox %2$s"_cp),
        {r->game, version});
  } else if (r->exit || r->waits == 0) {
    // With no wait there would be no point at which ResumeFrontend could go live.
    why = catalogue::SayOutside(lang, Tr("free", "il ne contient aucune partie en cours"_cp));
  } else {
    return r;
  }
  return std::nullopt;
}

std::string WhyNotResumed(const ReplayEnd& end, catalogue::Language lang) {
  std::string first = end.message.substr(0, end.message.find('\n'));
  // A frame report's first line ends in a colon announcing the two screens, which are left out
  // here.
  if (!first.empty() && first.back() == ':') first.pop_back();
  return catalogue::SayOutside(
      lang, Tr("free", "la partie ne se joue plus comme son journal le dit (%s)"_cp), {first});
}

// games_ starts one short because InGame counts the journal's first game when it begins: a journal
// starting at game 3 begins with 2.
ResumeFrontend::ResumeFrontend(const Recording& r, Frontend& live, RecordingWriter& out,
                               std::function<void()> atLive, catalogue::Language language)
    : ReplayFrontend(r, language),
      shifted_(live),
      out_(out),
      atLive_(std::move(atLive)),
      games_(r.continues ? r.continues->game - 1 : 0) {}

void ResumeFrontend::Shifted::Poll(std::vector<KeyAction>& out) {
  // Only the keys this poll adds are moved to the journal's clock; those already in out keep their
  // times.
  std::size_t before = out.size();
  live_.Poll(out);
  for (std::size_t i = before; i < out.size(); ++i) out[i].time += offset;
}

void ResumeFrontend::Shifted::Exit(int code, std::string_view report) {
  live_.Exit(code, report);
  std::abort();  // a front-end's Exit never comes back
}

int64_t ResumeFrontend::Now() {
  if (recorder_) return recorder_->Now();
  // Kept so that Wait can hand the last answer to the recorder.
  lastNow_ = ReplayFrontend::Now();
  return *lastNow_;
}

ClockTime ResumeFrontend::WallClock() {
  if (recorder_) return recorder_->WallClock();
  lastClock_ = ReplayFrontend::WallClock();
  return *lastClock_;
}

void ResumeFrontend::Poll(std::vector<KeyAction>& out) {
  if (recorder_) return recorder_->Poll(out);
  ReplayFrontend::Poll(out);
}

void ResumeFrontend::Wait(int64_t deadline, bool wantsInput) {
  if (recorder_) return recorder_->Wait(deadline, wantsInput);
  ReplayFrontend::Wait(deadline, wantsInput);
  // The base has already checked this wait and ended the replay on a difference, so the count
  // rises only for waits that agree.
  if (++waits_ < r_.waits) return;
  // The journal's last wait: every frame up to here matched. The recorder goes on from the
  // journal's last lines (this wait's included).
  atLive_();
  const Calls calls = CallsMade();
  RecordingFrontend::Continued from{calls.nows,   calls.clocks,   calls.polls,
                                    calls.closes, calls.presents, lastNow_,
                                    lastClock_,   std::nullopt,   Frame{}};
  if (!r_.frames.empty()) {
    from.lastHash = r_.frames.back().hash;
    if (shown_) from.lastFrame = Frame::Of(*shown_);
  }
  // offset is still 0 here, so shifted_.Now() is the bare live clock. With the journal at 50000
  // and the live clock at 2000 it becomes 48000, and a deadline of 50500 reaches the live
  // front-end as 2500.
  shifted_.offset = RecordedNow() - shifted_.Now();
  // Live() turns true here, after atLive_ has run.
  recorder_.emplace(shifted_, out_, from);
  // Screen and wait go to shifted_ directly, not through the recorder, because the journal already
  // has both.
  if (shown_) shifted_.Present(*shown_);
  shifted_.Wait(deadline, wantsInput);
}

void ResumeFrontend::Present(const Screen& screen) {
  if (recorder_)
    recorder_->Present(screen);
  else
    ReplayFrontend::Present(screen);
}

void ResumeFrontend::Shown(const Screen& screen, bool) {
  // Only the address is kept, so the screen must stay in place until the handover reads it.
  shown_ = &screen;
}

bool ResumeFrontend::CloseRequested() {
  return recorder_ ? recorder_->CloseRequested() : ReplayFrontend::CloseRequested();
}

void ResumeFrontend::InGame(bool playing) {
  if (playing) ++games_;
  // The journal's games that ended before it was cut are long over.
  if (recorder_) recorder_->InGame(playing);
}

void ResumeFrontend::Exit(int code, std::string_view report) {
  if (recorder_) recorder_->Exit(code, report);
  ReplayFrontend::Exit(code, report);
  std::abort();  // neither comes back
}

Files::Kind ResumeFiles::KindOf(const std::string& path) {
  // Even once live, a path that Find knows is answered by the replayed files; only other paths
  // reach the disk.
  if (front_.Live() && !Find(path)) return disk_.KindOf(path);
  return ReplayFiles::KindOf(path);
}

std::unique_ptr<FileReader> ResumeFiles::Open(const std::string& path, std::string& reason) {
  if (front_.Live() && !Find(path)) return disk_.Open(path, reason);
  return ReplayFiles::Open(path, reason);
}

Files::Replaced ResumeFiles::Commit(uint64_t call, const std::string& path, std::string_view bytes,
                                    std::string& reason) {
  // Unlike reading, replacing does not ask Find: once live it goes to the disk whatever the path.
  if (front_.Live()) return disk_.Replace(path, bytes, reason);
  return ReplayFiles::Commit(call, path, bytes, reason);
}

}  // namespace record
