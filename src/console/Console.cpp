#include "console/Console.h"

#include <algorithm>
#include <cstdlib>

#include "console/CarriedLine.h"
#include "console/Palette.h"

namespace {
constexpr int64_t kReleaseDelay = 50;  // ms from a tap's press to the release made for it
constexpr std::size_t kTypedLimit = 256;
constexpr uint8_t kEnter = 13, kBackspace = 8;

int64_t NextTick(int64_t now) {
  return ((now * 70) / 1000 + 1) * 1000 / 70 + 1;
}

}  // namespace

Console::Console(Frontend& frontend, Files& files) : frontend_(frontend), files_(&files) {}

void Console::Fetch() {
  arrived_.clear();
  frontend_.Poll(arrived_);
  for (const KeyAction& a : arrived_) {
    if (release_) {  // the tap before this action is over by now, just before it
      due_.push_back(KeyAction{std::min(release_->time, a.time), release_->scan, -1, false});
      release_.reset();
    }
    due_.push_back(a);
    if (a.autoRelease && a.scan < 128)
      release_ = Release{a.time + kReleaseDelay, uint8_t(a.scan + 128)};
  }
  if (release_ && release_->time <= frontend_.Now()) {
    due_.push_back(KeyAction{release_->time, release_->scan, -1, false});
    release_.reset();
  }
  if (frontend_.CloseRequested() && !closing_) Close();
}

bool Console::ApplyNext() {
  if (due_.empty()) return false;
  const KeyAction a = due_.front();
  due_.pop_front();
  lastKey_ = a.scan;
  if (a.ch >= 0 && a.scan < 128 && typed_.size() < kTypedLimit)
    typed_.push_back(static_cast<uint8_t>(a.ch));
  return true;
}

void Console::ApplyAllDue() {
  while (ApplyNext()) {
  }
}

void Console::CheckAlarm() {
  if (!alarmAt_ || frontend_.Now() < *alarmAt_ || inAlarm_) return;
  alarmAt_.reset();
  inAlarm_ = true;
  // The interrupted work goes on where it was: keep its cursor and colours.
  int col = CursorColumn(), row = CursorRow();
  int fg = Blinking() ? ::Blinking(Foreground()) : Foreground(), bg = Background();
  if (hook_) hook_();
  MoveCursor(col, row);
  SetForeground(fg);
  SetBackground(bg);
  inAlarm_ = false;
}

void Console::Pump() {
  Fetch();
  ApplyAllDue();
  CheckAlarm();
}

void Console::WaitStep(int64_t deadline, bool wantsInput) {
  if (release_) deadline = std::min(deadline, release_->time);
  if (alarmAt_ && !inAlarm_) deadline = std::min(deadline, *alarmAt_);
  frontend_.Present(*this);
  frontend_.Wait(deadline, wantsInput && !release_ && due_.empty());
  Fetch();
  CheckAlarm();
}

uint8_t Console::LastKeyEvent() {
  // A loop that only flushes and reads sees one key action per read. The first read that finds
  // nothing new, the screen unchanged since the last, lets one 70 Hz tick go by; once the loop
  // has seen the same event again, reading it at every tick would show it nothing more and only
  // cost the waking up: the next read lets time run to the next key action (or the alarm).
  const bool again = polling_ && pollVersion_ == Version();
  if (again) {
    Fetch();
    CheckAlarm();
    if (!ApplyNext() && lastKey_ == lastRead_) {
      WaitStep(sameReads_ > 0 ? kForever : NextTick(frontend_.Now()), true);
      ApplyNext();
    }
  }
  sameReads_ = again && lastKey_ == lastRead_ ? sameReads_ + 1 : 0;
  polling_ = true;
  pollVersion_ = Version();
  lastRead_ = lastKey_;
  return lastKey_;
}

bool Console::KeyAvailable() {
  NotPolling();
  Pump();
  return !typed_.empty();
}

void Console::WaitKeyAvailable() {
  NotPolling();
  Pump();
  while (typed_.empty()) {
    WaitStep(kForever, true);
    ApplyAllDue();
  }
}

uint8_t Console::GetKey() {
  WaitKeyAvailable();
  uint8_t c = typed_.front();
  typed_.pop_front();
  return c;
}

void Console::FlushKeys() {
  Fetch();
  CheckAlarm();
  typed_.clear();
}

void Console::WaitAnyKey() {
  NotPolling();
  uint8_t start = lastKey_;
  for (;;) {
    FlushKeys();
    while (ApplyNext())
      if (lastKey_ != start) return;
    // The release made for a tap has no moment of its own: a wait for the next key event takes
    // it now, so the answer to the press (a menu move) is not held back for it.
    if (release_) {
      due_.push_back(KeyAction{frontend_.Now(), release_->scan, -1, false});
      release_.reset();
      continue;
    }
    WaitStep(kForever, true);
  }
}

void Console::ConsumeKey(uint8_t scan) {
  const uint8_t release = scan | 128;
  if (lastKey_ != scan && lastKey_ != release) return;
  while (lastKey_ != release) WaitAnyKey();
  NotPolling();
  lastKey_ = 0;
}

std::string Console::ReadLine() {
  NotPolling();
  std::string line;
  ShowCursor(true);
  for (;;) {
    uint8_t c = GetKey();
    if (c == kEnter) {
      WriteNewLine();  // Enter ends the line on screen too
      break;
    }
    if (c == kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      int col = CursorColumn() - 1, row = CursorRow();
      if (col < 1) {
        col = Columns();
        row = std::max(1, row - 1);
      }
      MoveCursor(col, row);
      WriteChar(' ');
      MoveCursor(col, row);
      continue;
    }
    if (c < 32 || line.size() >= 255) continue;  // Escape and keys that type nothing
    line += static_cast<char>(c);
    WriteChar(c);
  }
  ShowCursor(false);
  return line;
}

void Console::Pause(int hundredths) {
  NotPolling();
  int64_t deadline = frontend_.Now() + int64_t{std::max(hundredths, 0)} * 10;
  Pump();
  while (frontend_.Now() < deadline) WaitStep(deadline, false);
  ApplyAllDue();
}

void Console::WaitRetrace() {
  NotPolling();
  int64_t deadline = NextTick(frontend_.Now());
  Pump();
  while (frontend_.Now() < deadline) WaitStep(deadline, false);
  ApplyAllDue();
}

ClockTime Console::ReadClock() {
  NotPolling();
  Pump();
  return frontend_.WallClock();
}

AlarmHook Console::ArmAlarm(uint8_t hours, uint8_t minutes, uint8_t seconds, AlarmHook handler) {
  NotPolling();
  AlarmHook before = std::move(hook_);
  hook_ = std::move(handler);
  alarmAt_.reset();
  if (hours < 24 && minutes < 60 && seconds < 60) {
    ClockTime now = frontend_.WallClock();
    int64_t cur = now.hours * 3600 + now.minutes * 60 + now.seconds;
    int64_t target = hours * 3600 + minutes * 60 + seconds;
    int64_t delta = (target - cur + 86400) % 86400;
    if (delta == 0) delta = 86400;  // this second has begun: the clock next reads it tomorrow
    alarmAt_ = frontend_.Now() + delta * 1000 - now.millis;
  }
  return before;
}

std::vector<std::string> Console::RunCarry() const {
  std::vector<std::string> lines;
  for (const KeyAction& a : due_)
    lines.push_back("key " + std::to_string(a.time) + " " + std::to_string(a.scan) + " " +
                    std::to_string(a.ch) + (a.autoRelease ? " 1" : " 0"));
  if (!typed_.empty()) {
    std::string line = "typed";
    for (uint8_t c : typed_) line += " " + std::to_string(c);
    lines.push_back(line);
  }
  if (release_)
    lines.push_back("release " + std::to_string(release_->time) + " " +
                    std::to_string(release_->scan));
  if (lastKey_ != 0) lines.push_back("last-key " + std::to_string(lastKey_));
  if (alarmAt_) lines.push_back("alarm " + std::to_string(*alarmAt_));
  if (CursorVisible()) lines.push_back("cursor-shown");
  lines.insert(lines.end(), carried_.begin(), carried_.end());
  return lines;
}

void Console::ContinueRun(const std::vector<std::string>& lines) {
  constexpr int64_t kTime = int64_t{1} << 50;
  inherited_.emplace();
  for (const std::string& line : lines) {
    const std::string_view name = LineName(line);
    // A line this console cannot read is left out: the game then plays otherwise, and its
    // frames tell.
    if (name == "key") {
      std::optional<std::vector<int64_t>> n = LineNumbers(line, -1, kTime);
      if (n && n->size() == 4 && (*n)[0] >= 0 && (*n)[1] >= 0 && (*n)[1] < 256 && (*n)[2] < 256)
        due_.push_back(KeyAction{(*n)[0], static_cast<uint8_t>((*n)[1]), static_cast<int>((*n)[2]),
                                 (*n)[3] != 0});
    } else if (name == "typed") {
      if (std::optional<std::vector<int64_t>> n = LineNumbers(line, 0, 255))
        for (int64_t c : *n)
          if (typed_.size() < kTypedLimit) typed_.push_back(static_cast<uint8_t>(c));
    } else if (name == "release") {
      std::optional<std::vector<int64_t>> n = LineNumbers(line, 0, kTime);
      if (n && n->size() == 2 && (*n)[1] < 256)
        release_ = Release{(*n)[0], static_cast<uint8_t>((*n)[1])};
    } else if (name == "last-key") {
      std::optional<std::vector<int64_t>> n = LineNumbers(line, 0, 255);
      if (n && n->size() == 1) lastKey_ = static_cast<uint8_t>(n->front());
    } else if (name == "alarm") {
      std::optional<std::vector<int64_t>> n = LineNumbers(line, 0, kTime);
      if (n && n->size() == 1) alarmAt_ = n->front();
    } else if (name == "cursor-shown") {
      ShowCursor(true);
    } else {
      inherited_->push_back(line);
    }
  }
}

void Console::Close() {
  closing_ = true;  // the exit's own console calls must not start it again
  if (closeHook_) closeHook_();
  Exit(0);
}

void Console::WriteSaid(catalogue::MarkedText text, std::initializer_list<Value> values) {
  const int words = Foreground() + (Blinking() ? 16 : 0);
  for (const catalogue::Piece& p : catalogue::Pieces(Say(text), values.size())) {
    if (p.value == catalogue::Piece::kText) {
      SetForeground(words);
      WriteText(p.text);
    } else {
      SetForeground(values.begin()[p.value].colour);
      WriteText(values.begin()[p.value].text);
    }
  }
  SetForeground(words);
}

void Console::Exit(int code, std::string_view report) {
  frontend_.Present(*this);
  frontend_.Exit(code, report);
  std::abort();  // a front-end's Exit never comes back
}
