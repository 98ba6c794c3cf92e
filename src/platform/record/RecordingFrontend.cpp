/*
 * Numbers the inner front-end's answers with one counter per kind of call, which goes up even when
 * nothing is written. Times, clock readings and screens are written only when they differ from the
 * last one, so a written value holds until the next. Lines gather in the writer until Wait or Exit
 * flushes them.
 */
#include "platform/record/RecordingFrontend.h"

#include <cstdlib>
#include <string>

namespace record {

RecordingFrontend::RecordingFrontend(Frontend& inner, RecordingWriter& out, const Continued& from)
    : inner_(inner),
      out_(out),
      nows_(from.nows),
      clocks_(from.clocks),
      polls_(from.polls),
      closes_(from.closes),
      presents_(from.presents),
      lastNow_(from.lastNow),
      lastClock_(from.lastClock),
      lastHash_(from.lastHash) {
  frames_[shown_] = from.lastFrame;
}

RecordingFrontend::Continued RecordingFrontend::State() const {
  return {nows_,    clocks_,    polls_,    closes_,        presents_,
          lastNow_, lastClock_, lastHash_, frames_[shown_]};
}

int64_t RecordingFrontend::Now() {
  int64_t t = inner_.Now();
  // Answers 5, 5, 9 from call 0 on write only calls 0 and 2.
  if (!lastNow_ || *lastNow_ != t) out_.Time(nows_, t);
  lastNow_ = t;
  ++nows_;
  return t;
}

ClockTime RecordingFrontend::WallClock() {
  ClockTime t = inner_.WallClock();
  if (!lastClock_ || *lastClock_ != t) out_.Clock(clocks_, t);
  lastClock_ = t;
  ++clocks_;
  return t;
}

void RecordingFrontend::Poll(std::vector<KeyAction>& out) {
  std::size_t before = out.size();
  inner_.Poll(out);
  // The caller's vector may already hold actions; only those added by this call get its number.
  for (std::size_t i = before; i < out.size(); ++i) out_.Key(polls_, out[i]);
  ++polls_;
}

void RecordingFrontend::Wait(int64_t deadline, bool wantsInput) {
  out_.Wait();
  Flush();
  inner_.Wait(deadline, wantsInput);
}

void RecordingFrontend::Present(const Screen& screen) {
  uint64_t hash = hash_(screen);
  if (!lastHash_ || hash != *lastHash_) {
    // The spare frame takes the new screen while the other still holds the last one written, which
    // the writer needs to find the changed cells; then they swap roles.
    Frame& frame = frames_[1 - shown_];
    frame.Take(screen);
    out_.Presented(presents_, hash, frames_[shown_], frame);
    shown_ = 1 - shown_;
    lastHash_ = hash;
  }
  ++presents_;
  inner_.Present(screen);
}

bool RecordingFrontend::CloseRequested() {
  bool close = inner_.CloseRequested();
  if (close && !closeWritten_) {
    out_.Close(closes_);
    closeWritten_ = true;
  }
  ++closes_;
  return close;
}

void RecordingFrontend::Flush() {
  std::string reason;
  if (!out_.Flush(reason)) inner_.Exit(1, "I/O error on " + out_.Path() + ": " + reason);
}

void RecordingFrontend::Exit(int code, std::string_view report) {
  out_.Exit(code, report);
  std::string reason;
  // A failed write turns a normal end into exit code 1, but never hides the report of a game
  // already ending with an error.
  if (!out_.Flush(reason) && code == 0)
    inner_.Exit(1, "I/O error on " + out_.Path() + ": " + reason);
  inner_.Exit(code, report);
  std::abort();  // a front-end's Exit never comes back
}

}  // namespace record
