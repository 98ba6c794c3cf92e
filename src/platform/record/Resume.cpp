#include "platform/record/Resume.h"

#include <cstdlib>

namespace record {

std::size_t LastWholeWait(std::string_view bytes) {
  std::size_t at = bytes.rfind("\nw\n");
  return at == std::string_view::npos ? 0 : at + 3;
}

std::optional<Recording> ResumableJournal(std::string_view bytes, std::string_view version, std::string& why) {
  std::size_t cut = LastWholeWait(bytes);
  if (cut == 0) {
    why = "it holds no whole wait";
    return std::nullopt;
  }
  std::string error;
  std::optional<Recording> r = ParseRecording(bytes.substr(0, cut), error);
  if (!r) {
    why = "it is damaged (" + error + ")";
  } else if (r->game != version) {
    why = "it was written by Nebulox " + r->game + " and this is Nebulox " + std::string(version);
  } else if (r->exit || r->waits == 0) {
    why = "it holds no game in progress";
  } else {
    return r;
  }
  return std::nullopt;
}

std::string WhyNotResumed(const ReplayEnd& end) {
  std::string first = end.message.substr(0, end.message.find('\n'));
  if (!first.empty() && first.back() == ':') first.pop_back();
  return "the game no longer plays as its journal says (" + first + ")";
}

ResumeFrontend::ResumeFrontend(const Recording& r, Frontend& live, std::function<void()> atLive)
    : ReplayFrontend(r), live_front_(live), atLive_(std::move(atLive)) {}

int64_t ResumeFrontend::Now() { return live_ ? live_front_.Now() + offset_ : ReplayFrontend::Now(); }

ClockTime ResumeFrontend::WallClock() { return live_ ? live_front_.WallClock() : ReplayFrontend::WallClock(); }

void ResumeFrontend::Poll(std::vector<KeyAction>& out) {
  if (!live_) return ReplayFrontend::Poll(out);
  std::size_t before = out.size();
  live_front_.Poll(out);
  for (std::size_t i = before; i < out.size(); ++i) out[i].time += offset_;
}

void ResumeFrontend::Wait(int64_t deadline, bool wantsInput) {
  if (!live_) {
    ReplayFrontend::Wait(deadline, wantsInput);
    if (++waits_ < r_.waits) return;
    // The journal's last wait: every frame up to here matched.
    atLive_();
    offset_ = RecordedNow() - live_front_.Now();
    live_ = true;
    if (shown_) live_front_.Present(*shown_);
  }
  live_front_.Wait(deadline == kForever ? kForever : deadline - offset_, wantsInput);
}

void ResumeFrontend::Present(const Screen& screen) {
  if (live_)
    live_front_.Present(screen);
  else
    ReplayFrontend::Present(screen);
}

void ResumeFrontend::Shown(const Screen& screen, bool) { shown_ = &screen; }

bool ResumeFrontend::CloseRequested() { return live_ ? live_front_.CloseRequested() : ReplayFrontend::CloseRequested(); }

void ResumeFrontend::InGame(bool playing) {
  // The journal's games that ended before it was cut are long over.
  if (live_) live_front_.InGame(playing);
}

void ResumeFrontend::Exit(int code, std::string_view report) {
  if (live_) live_front_.Exit(code, report);
  ReplayFrontend::Exit(code, report);
  std::abort();  // neither comes back
}

Files::Kind ResumeFiles::KindOf(const std::string& path) {
  if (front_.Live() && !Find(path)) return disk_.KindOf(path);
  return ReplayFiles::KindOf(path);
}

std::unique_ptr<FileReader> ResumeFiles::Open(const std::string& path, std::string& reason) {
  if (front_.Live() && !Find(path)) return disk_.Open(path, reason);
  return ReplayFiles::Open(path, reason);
}

Files::Replaced ResumeFiles::Commit(uint64_t call, const std::string& path, std::string_view bytes,
                                    std::string& reason) {
  if (front_.Live()) return disk_.Replace(path, bytes, reason);
  return ReplayFiles::Commit(call, path, bytes, reason);
}

}  // namespace record
