#include "platform/terminal/TermInput.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "console/Cp437.h"
#include "console/ScanCodes.h"
#include "platform/terminal/Curses.h"
#include "platform/terminal/TermKeys.h"
#include "platform/terminal/TermWrite.h"

namespace terminal {
namespace {

// Reads what stdin holds without blocking: the bytes, none (nothing there), or the end.
enum class Got { Bytes, Nothing, End };
Got ReadNow(int timeoutMs, std::string& bytes) {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  int n = poll(&fd, 1, timeoutMs);
  if (n < 0 && errno == EINTR) return Got::Bytes;  // nothing yet; the caller asks again
  if (n <= 0) return Got::Nothing;
  char buf[512];
  ssize_t got = read(STDIN_FILENO, buf, sizeof buf);
  if (got < 0 && errno == EINTR) return Got::Bytes;
  if (got <= 0) return Got::End;
  bytes.assign(buf, static_cast<std::size_t>(got));
  return Got::Bytes;
}

}  // namespace

void SendToTerminal(std::string_view bytes) {
  // A few bytes of our own on the blocking output: a terminal that takes none is not waited for.
  WriteToTerminal(STDOUT_FILENO, bytes, [] { return false; });
}

// The flags answered before the device attributes mean the protocol is spoken.
void TermInput::Detect(int waitMs, const std::function<int64_t()>& now) {
  SendToTerminal(kKittyQuery);
  int64_t end = now() + waitMs;
  std::string bytes;
  for (int64_t left; !decoder_.Replies().deviceAttributes && (left = end - now()) > 0;
       bytes.clear())
    if (ReadNow(static_cast<int>(left), bytes) != Got::Bytes)
      break;
    else
      decoder_.Feed(bytes, now(), typedAhead_);
  decoder_.Flush(now(), typedAhead_);
  kitty_ = decoder_.Replies().kittyFlags;
  decoder_.SetRealReleases(kitty_);
}

void TermInput::SetReports(bool on) {
  reports_ = on;
  signalChars_.clear();
  termios modes;
  if (on && tcgetattr(STDIN_FILENO, &modes) == 0 && (modes.c_lflag & ISIG))
    for (int c : {VINTR, VQUIT, VSUSP}) signalChars_ += static_cast<char>(modes.c_cc[c]);
}

bool TermInput::Read(int64_t now, std::vector<KeyAction>& out) {
  std::vector<KeyAction> keys = std::move(typedAhead_);
  typedAhead_.clear();
  if (reports_) {
    if (!ReadReports(now, keys)) return false;
  } else {
    ReadCurses(now, keys);
  }
  for (const KeyAction& a : keys)
    if (!SignalOfKey(a)) out.push_back(a);
  return true;
}

bool TermInput::Keep(int64_t now) {
  std::vector<KeyAction> keys;
  if (!Read(now, keys)) return false;
  typedAhead_ = std::move(keys);
  return true;
}

int64_t TermInput::FlushTime() const {
  return reports_ && decoder_.Pending() ? heldSince_ + kEscapeDelayMs : kForever;
}

// Function keys as curses decoded them; characters through the decoder, which takes out a
// late answer to the start's queries.
void TermInput::ReadCurses(int64_t now, std::vector<KeyAction>& out) {
  for (;;) {
    wint_t key;
    int status = wget_wch(stdscr, &key);
    if (status == ERR) break;
    if (status == KEY_CODE_YES) {
      decoder_.Flush(now, out);
      if (auto a = DecodeFunctionKey(static_cast<uint32_t>(key), now)) out.push_back(*a);
      continue;
    }
    std::string utf8;
    cp437::AppendUtf8(utf8, static_cast<char32_t>(key));
    decoder_.Feed(utf8, now, out);
  }
  decoder_.Flush(now, out);  // curses has waited out the Escape delay already
}

// The reports as they come; a sequence left unfinished for the Escape delay is taken as it
// stands.
bool TermInput::ReadReports(int64_t now, std::vector<KeyAction>& out) {
  std::string bytes;
  for (Got got; (got = ReadNow(0, bytes)) != Got::Nothing; bytes.clear()) {
    if (got == Got::End) return false;
    if (bytes.empty()) continue;
    heldSince_ = now;
    decoder_.Feed(bytes, now, out);
  }
  if (decoder_.Pending() && now - heldSince_ >= kEscapeDelayMs) decoder_.Flush(now, out);
  return true;
}

// With the reports on, Ctrl-C, Ctrl-\ and Ctrl-Z arrive as keys: they do what the terminal
// would have done with them, to the same process group.
bool TermInput::SignalOfKey(const KeyAction& a) const {
  if (!reports_ || a.autoRelease || a.scan >= scan::kRelease || a.ch <= 0) return false;
  constexpr int kSignals[] = {SIGINT, SIGQUIT, SIGTSTP};
  std::size_t at = signalChars_.find(static_cast<char>(a.ch));
  if (at == std::string::npos) return false;
  pid_t group = tcgetpgrp(STDIN_FILENO);
  kill(group > 0 ? -group : 0, kSignals[at]);
  return true;
}

}  // namespace terminal
