/*
 * Plays a scripted player against a virtual clock, so that waiting takes no real time. Keys queue
 * up in actions_, with a fixed time or with none. Wait moves now_ forward or gives untimed keys
 * the current time, and Poll then hands over the keys that are due. The queue is served strictly
 * from the front, so a key holds back those queued after it.
 */
#include "platform/script/ScriptFrontend.h"

#include "console/Cp437.h"
#include "console/Printable.h"
#include "console/ScanCodes.h"

namespace {
// A run whose virtual clock passes this has lost its way (a loop waiting on time alone).
constexpr int64_t kVirtualLimit = 30LL * 24 * 3600 * 1000;
}  // namespace

void ScriptFrontend::Tap(uint8_t scan, int ch) {
  actions_.push_back({std::nullopt, {0, scan, ch, true}});
}

void ScriptFrontend::Type(std::string_view utf8) {
  for (unsigned char c : cp437::FromUtf8(utf8)) {
    uint8_t code = c == '\n' ? 13 : c;
    Tap(ScanCodeOfChar(code), code);
  }
}

void ScriptFrontend::TypeLine(std::string_view utf8) {
  Type(utf8);
  Tap(scan::kEnter, 13);
}

void ScriptFrontend::TypeAhead(std::string_view utf8) {
  const std::size_t first = actions_.size();
  for (std::size_t end; (end = utf8.find('\n')) != std::string_view::npos;
       utf8.remove_prefix(end + 1))
    TypeLine(utf8.substr(0, end));
  Type(utf8);
  // Everything after the first key is marked to arrive together with it: "ab" gives a key that
  // waits for input and one that comes along.
  for (std::size_t i = first + 1; i < actions_.size(); ++i) actions_[i].withPrevious = true;
}

void ScriptFrontend::PressAt(int64_t time, uint8_t scan, int ch) {
  actions_.push_back({time, {time, scan, ch, false}});
}

void ScriptFrontend::ReleaseAt(int64_t time, uint8_t scan) {
  actions_.push_back({time, {time, static_cast<uint8_t>(scan | scan::kRelease), -1, false}});
}

void ScriptFrontend::TapAt(int64_t time, uint8_t scan, int ch) {
  actions_.push_back({time, {time, scan, ch, true}});
}

void ScriptFrontend::SetWallClock(uint8_t hours, uint8_t minutes, uint8_t seconds) {
  // Stored relative to the virtual clock: 1:00:00 set at now_ = 5000 gives 3600 - 5 = 3595, to
  // which WallClock adds now_ again.
  clockBase_ = hours * 3600 + minutes * 60 + seconds - now_ / 1000;
}

ClockTime ScriptFrontend::WallClock() {
  int64_t ms = (clockBase_ * 1000 + now_) % (86400LL * 1000);
  if (ms < 0) ms += 86400LL * 1000;
  int64_t s = ms / 1000;
  return {static_cast<uint8_t>(s / 3600), static_cast<uint8_t>(s / 60 % 60),
          static_cast<uint8_t>(s % 60), static_cast<uint16_t>(ms % 1000)};
}

void ScriptFrontend::Poll(std::vector<KeyAction>& out) {
  while (!actions_.empty() && actions_.front().time && *actions_.front().time <= now_) {
    out.push_back(actions_.front().key);
    // The key of an untimed action was queued with time 0; the time that Wait gave it replaces
    // that.
    out.back().time = *actions_.front().time;
    actions_.pop_front();
  }
}

void ScriptFrontend::Wait(int64_t deadline, bool wantsInput) {
  // The feeder is asked only once the queue is empty, and the call repeats only if it really added
  // something, so it cannot recurse endlessly.
  if (actions_.empty() && wantsInput && feeder_ && feeder_() && !actions_.empty()) {
    Wait(deadline, wantsInput);
    return;
  }
  if (!actions_.empty()) {
    Action& next = actions_.front();
    // An untimed key is released only when input is wanted, and the clock stands still for it.
    if (!next.time && wantsInput) {
      next.time = now_;
      for (std::size_t i = 1; i < actions_.size() && actions_[i].withPrevious && !actions_[i].time;
           ++i)
        actions_[i].time = now_;
      return;
    }
    if (next.time && *next.time <= deadline) {
      // Stops at the key's time rather than the deadline; a time already past does not turn the
      // clock back.
      now_ = std::max(now_, *next.time);
      return;
    }
  } else if (wantsInput) {
    throw ScriptOutOfInput("the game waits for a key and the script has no more");
  }
  if (deadline == kForever) throw ScriptOutOfInput("the game waits for ever and no key is due");
  now_ = std::max(now_, deadline);
  if (now_ > kVirtualLimit) throw ScriptOutOfInput("virtual time ran past its limit");
}

// The report as a player would read it.
void ScriptFrontend::Exit(int code, std::string_view report) {
  // Thrown rather than returned, so the run unwinds to whoever catches it.
  throw ScriptExit{code, printable::Printable(report)};
}
