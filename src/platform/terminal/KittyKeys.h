// Keys as the bytes a terminal sends: the kitty keyboard protocol's reports of presses,
// repeats and releases, the usual escape sequences of the function keys, and UTF-8 text; and
// the terminal's answers to the queries made at start, which are taken out of the input.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/Frontend.h"

namespace terminal {

// What the game asks of a terminal that speaks the protocol: escape codes told apart (1), event
// types (2), every key as an escape code (8) so letters, digits and Enter report their
// releases too, and the text a key types (16), whatever the keyboard layout.
inline constexpr int kKittyFlags = 1 | 2 | 8 | 16;
inline constexpr std::string_view kKittyQuery = "\x1b[?u\x1b[c";  // its flags, then DA1
inline constexpr std::string_view kKittyPush = "\x1b[>27u";
inline constexpr std::string_view kKittyPop = "\x1b[<u";

struct TerminalReplies {
  bool kittyFlags = false;        // CSI ? flags u: the protocol is spoken
  bool deviceAttributes = false;  // CSI ? ... c: the last answer to the start's queries
};

// The key that types code point u (a control code from Ctrl with a key included), as a tap;
// nothing for a character code page 437 lacks.
std::optional<KeyAction> TypedKey(char32_t u, int64_t time);

class KeyDecoder {
 public:
  // realReleases: the terminal reports releases (the protocol is on), so the presses its
  // escape codes report are not autoRelease. Plain text bytes always are.
  void SetRealReleases(bool on) { realReleases_ = on; }
  // Decodes the bytes read at time (ms); an unfinished sequence at the end waits for the rest.
  void Feed(std::string_view bytes, int64_t time, std::vector<KeyAction>& out);
  // Whether bytes wait for the rest of a sequence.
  bool Pending() const { return !held_.empty(); }
  // No more came: what is held is taken as it stands (a lone Escape, typically).
  void Flush(int64_t time, std::vector<KeyAction>& out);
  const TerminalReplies& Replies() const { return replies_; }

 private:
  struct Sequence;
  std::size_t DecodeEscape(std::string_view s, std::size_t i, int64_t time,
                           std::vector<KeyAction>& out);
  void DecodeCsi(const Sequence& seq, int64_t time, std::vector<KeyAction>& out);

  std::string held_;
  bool realReleases_ = false;
  TerminalReplies replies_;
};

}  // namespace terminal
