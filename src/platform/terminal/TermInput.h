// The terminal front-end's keyboard: whether the terminal speaks the kitty keyboard protocol,
// asked at start, and the keys read from it, through curses or as the protocol's reports of
// presses, repeats and releases.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/Frontend.h"
#include "platform/terminal/KittyKeys.h"

namespace terminal {

inline constexpr int kEscapeDelayMs = 25;  // a lone Escape is told from a key's sequence this fast

// Sends bytes of our own to the terminal, after whatever curses has sent; a terminal that is
// gone takes nothing.
void SendToTerminal(std::string_view bytes);

class TermInput {
 public:
  // Asks for the protocol's flags, then for the device attributes that every terminal
  // answers; waits at most waitMs. Keys typed meanwhile are kept for the first Read.
  void Detect(int waitMs, const std::function<int64_t()>& now);
  bool Kitty() const { return kitty_; }
  // The protocol's reports were pushed (on) or popped: where the keys come from.
  void SetReports(bool on);
  // Appends the keys that have come, read at now; false when the input has ended.
  bool Read(int64_t now, std::vector<KeyAction>& out);
  // Reads the keys that have come and keeps them for the next Read (the signalling ones act
  // now); false when the input has ended.
  bool Keep(int64_t now);
  // When a wait must end so that Read takes an unfinished sequence as it stands (or kForever).
  int64_t FlushTime() const;

 private:
  void ReadCurses(int64_t now, std::vector<KeyAction>& out);
  bool ReadReports(int64_t now, std::vector<KeyAction>& out);
  bool SignalOfKey(const KeyAction& a) const;

  KeyDecoder decoder_;
  std::vector<KeyAction> typedAhead_;
  bool kitty_ = false;
  bool reports_ = false;
  int64_t heldSince_ = 0;    // when the decoder's unfinished sequence came
  std::string signalChars_;  // the terminal's interrupt, quit and suspend characters
};

}  // namespace terminal
