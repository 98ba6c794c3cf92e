#include "platform/terminal/KittyKeys.h"

#include <algorithm>

#include "console/Cp437.h"
#include "console/ScanCodes.h"

namespace terminal {
namespace {

constexpr char kEsc = '\x1b';
constexpr int kNoChar = -1;
constexpr int kTextOnly = -2;         // types what the terminal says it types, if anything
constexpr std::size_t kLongest = 64;  // an escape sequence longer than this is noise
constexpr uint32_t kMaxParam = 1u << 24;
constexpr uint8_t kKeypad5 = 76, kF11 = 87, kF12 = 88;

struct CodedKey {
  uint32_t code;
  uint8_t scan;
  int ch;
};

// Keys the protocol numbers outside text: C0 codes, then the keypad and the modifier keys in
// the Unicode private use area (keypad keys type only with Num Lock, so by their text).
constexpr CodedKey kCodedKeys[] = {
    {27, scan::kEscape, 27},
    {13, scan::kEnter, 13},
    {9, scan::kTab, 9},
    {127, scan::kBackspace, 8},
    {8, scan::kBackspace, 8},
    {57399, scan::kInsert, kTextOnly},
    {57400, scan::kEnd, kTextOnly},
    {57401, scan::kDown, kTextOnly},
    {57402, scan::kPgDn, kTextOnly},
    {57403, scan::kLeft, kTextOnly},
    {57404, kKeypad5, kTextOnly},
    {57405, scan::kRight, kTextOnly},
    {57406, scan::kHome, kTextOnly},
    {57407, scan::kUp, kTextOnly},
    {57408, scan::kPgUp, kTextOnly},
    {57409, scan::kDelete, kTextOnly},
    {57410, 53, '/'},
    {57411, 55, '*'},
    {57412, 74, '-'},
    {57413, 78, '+'},
    {57414, scan::kEnter, 13},
    {57417, scan::kLeft, kNoChar},
    {57418, scan::kRight, kNoChar},
    {57419, scan::kUp, kNoChar},
    {57420, scan::kDown, kNoChar},
    {57421, scan::kPgUp, kNoChar},
    {57422, scan::kPgDn, kNoChar},
    {57423, scan::kHome, kNoChar},
    {57424, scan::kEnd, kNoChar},
    {57425, scan::kInsert, kNoChar},
    {57426, scan::kDelete, kNoChar},
    {57427, kKeypad5, kNoChar},
    {57441, 42, kNoChar},
    {57447, 54, kNoChar},  // shifts
    {57442, 29, kNoChar},
    {57448, 29, kNoChar},
    {57443, 56, kNoChar},  // ctrl, alt
    {57449, 56, kNoChar},
    {57358, 58, kNoChar},
    {57360, 69, kNoChar},  // caps, num
    {57359, 70, kNoChar},
};

// CSI number ~
constexpr CodedKey kTildeKeys[] = {
    {1, scan::kHome, kNoChar},    {2, scan::kInsert, kNoChar},  {3, scan::kDelete, kNoChar},
    {4, scan::kEnd, kNoChar},     {5, scan::kPgUp, kNoChar},    {6, scan::kPgDn, kNoChar},
    {7, scan::kHome, kNoChar},    {8, scan::kEnd, kNoChar},     {11, scan::kF1, kNoChar},
    {12, scan::kF1 + 1, kNoChar}, {13, scan::kF1 + 2, kNoChar}, {14, scan::kF1 + 3, kNoChar},
    {15, scan::kF1 + 4, kNoChar}, {17, scan::kF1 + 5, kNoChar}, {18, scan::kF1 + 6, kNoChar},
    {19, scan::kF1 + 7, kNoChar}, {20, scan::kF1 + 8, kNoChar}, {21, scan::kF1 + 9, kNoChar},
    {23, kF11, kNoChar},          {24, kF12, kNoChar},          {57427, kKeypad5, kNoChar},
};

// CSI [1; mods] letter, and SS3 letter (Z: Shift-Tab).
constexpr CodedKey kLetterKeys[] = {
    {'A', scan::kUp, kNoChar},     {'B', scan::kDown, kNoChar},   {'C', scan::kRight, kNoChar},
    {'D', scan::kLeft, kNoChar},   {'E', kKeypad5, kNoChar},      {'F', scan::kEnd, kNoChar},
    {'H', scan::kHome, kNoChar},   {'P', scan::kF1, kNoChar},     {'Q', scan::kF1 + 1, kNoChar},
    {'R', scan::kF1 + 2, kNoChar}, {'S', scan::kF1 + 3, kNoChar}, {'Z', scan::kTab, kNoChar},
};

template <std::size_t N>
const CodedKey* Find(const CodedKey (&table)[N], uint32_t code) {
  auto it = std::find_if(std::begin(table), std::end(table),
                         [&](const CodedKey& k) { return k.code == code; });
  return it == std::end(table) ? nullptr : it;
}

enum class Event { Press = 1, Repeat = 2, Release = 3 };

}  // namespace

// CSI [marker] fields separated by ';', each of sub-fields separated by ':' (0 when empty).
struct KeyDecoder::Sequence {
  char marker = 0;
  char final = 0;
  std::vector<std::vector<uint32_t>> fields{{0}};

  uint32_t At(std::size_t field, std::size_t sub, uint32_t absent) const {
    if (field >= fields.size() || sub >= fields[field].size() || fields[field][sub] == 0)
      return absent;
    return fields[field][sub];
  }
  static Sequence Parse(std::string_view params, char final) {
    Sequence seq;
    seq.final = final;
    if (!params.empty() && params[0] >= '<' && params[0] <= '?') {
      seq.marker = params[0];
      params.remove_prefix(1);
    }
    for (char c : params) {
      uint32_t& v = seq.fields.back().back();
      if (c >= '0' && c <= '9')
        v = std::min(v * 10 + static_cast<uint32_t>(c - '0'), kMaxParam);
      else if (c == ':')
        seq.fields.back().push_back(0);
      else if (c == ';')
        seq.fields.push_back({0});
    }
    return seq;
  }
};

std::optional<KeyAction> TypedKey(char32_t u, int64_t time) {
  switch (u) {
    case '\r':
    case '\n':
      return KeyAction{time, scan::kEnter, 13, true};
    case 8:
    case 127:  // what most terminals send for Backspace
      return KeyAction{time, scan::kBackspace, 8, true};
    case 9:
      return KeyAction{time, scan::kTab, 9, true};
    case 27:
      return KeyAction{time, scan::kEscape, 27, true};
  }
  if (u < 32) {
    // Ctrl with a letter or @ [ \ ] ^ _ types the control code on the key of that character.
    int base = static_cast<int>(u) + 64;
    if (base >= 'A' && base <= 'Z') base += 'a' - 'A';
    return KeyAction{time, ScanCodeOfChar(base), static_cast<int>(u), true};
  }
  int c = cp437::FromUnicode(u);
  if (c < 0) return std::nullopt;
  return KeyAction{time, ScanCodeOfChar(c), c, true};
}

void KeyDecoder::Feed(std::string_view bytes, int64_t time, std::vector<KeyAction>& out) {
  std::string s = held_ + std::string(bytes);
  held_.clear();
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    std::size_t length = b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;  // of a UTF-8 character
    std::size_t next = std::string::npos;
    if (b == kEsc) {
      next = DecodeEscape(s, i, time, out);
    } else if (i + length <= s.size()) {
      next = i;
      if (auto a = TypedKey(cp437::DecodeUtf8(s, next), time)) out.push_back(*a);
    }
    if (next == std::string::npos) {
      held_ = s.substr(i);
      return;
    }
    i = next;
  }
}

void KeyDecoder::Flush(int64_t time, std::vector<KeyAction>& out) {
  while (!held_.empty()) {
    std::string s = std::move(held_);
    held_.clear();
    if (s[0] != kEsc) return;  // the start of a character that never came whole: dropped
    out.push_back(*TypedKey(27, time));
    Feed(std::string_view(s).substr(1), time, out);
  }
}

// The sequence at s[i] (an Escape); the index after it, or npos while it is unfinished.
std::size_t KeyDecoder::DecodeEscape(std::string_view s, std::size_t i, int64_t time,
                                     std::vector<KeyAction>& out) {
  if (i + 1 >= s.size()) return std::string::npos;
  if (s[i + 1] == 'O') {  // SS3 letter; M is the keypad's Enter
    if (i + 2 >= s.size()) return std::string::npos;
    if (s[i + 2] == 'M')
      out.push_back(*TypedKey('\r', time));
    else
      DecodeCsi(Sequence::Parse({}, s[i + 2]), time, out);
    return i + 3;
  }
  if (s[i + 1] != '[') {  // Alt with a key, as Escape then the key
    out.push_back(*TypedKey(27, time));
    return i + 1;
  }
  std::size_t j = i + 2;
  while (j < s.size() && s[j] >= 0x20 && s[j] <= 0x3F) ++j;
  if (j - i > kLongest) return j;
  if (j >= s.size()) return std::string::npos;
  if (s[j] < 0x40 || s[j] > 0x7E) return j;  // no sequence after all: the rest is typed
  DecodeCsi(Sequence::Parse(s.substr(i + 2, j - i - 2), s[j]), time, out);
  return j + 1;
}

void KeyDecoder::DecodeCsi(const Sequence& seq, int64_t time, std::vector<KeyAction>& out) {
  if (seq.marker == '?') {
    if (seq.final == 'u') replies_.kittyFlags = true;
    if (seq.final == 'c') replies_.deviceAttributes = true;
    return;
  }
  if (seq.marker != 0) return;
  uint32_t text = seq.At(2, 0, 0);
  uint32_t code = seq.At(0, 0, 0);
  if (seq.final == 'u' && code == 0) code = text;  // text on no known key
  const CodedKey* key = nullptr;
  if (seq.final == 'u')
    key = Find(kCodedKeys, code);
  else if (seq.final == '~')
    key = Find(kTildeKeys, code);
  else
    key = Find(kLetterKeys, static_cast<unsigned char>(seq.final));
  if (key == nullptr && (seq.final != 'u' || code < 32 || (code >= 57344 && code <= 63743))) return;

  uint32_t mods = seq.At(1, 0, 1) - 1;
  auto event = static_cast<Event>(seq.At(1, 1, 1));
  bool shift = mods & 1, ctrl = mods & 4, caps = mods & 64;

  KeyAction a{time, 0, kNoChar, !realReleases_};
  if (key != nullptr) {
    a.scan = key->scan;
    a.ch = key->ch;
    if (a.ch == kTextOnly) a.ch = text != 0 ? cp437::FromUnicode(text) : kNoChar;
  } else {
    // A key that types: its code is the character without Shift.
    int base = cp437::FromUnicode(code);
    a.scan = ScanCodeOfChar(std::max(base, 0));
    char32_t typed = text;
    if (ctrl && ((code >= 'a' && code <= 'z') || code == '@' || (code >= '[' && code <= '_')))
      typed = code & 0x1F;
    else if (typed == 0 && shift && seq.At(0, 1, 0) != 0)
      typed = seq.At(0, 1, 0);  // the shifted key, when the terminal names it
    else if (typed == 0)
      typed = (code >= 'a' && code <= 'z' && shift != caps) ? code - 32 : code;
    a.ch = typed < 32 ? static_cast<int>(typed) : cp437::FromUnicode(typed);
  }
  if (a.scan == 0 && a.ch < 0) return;
  if (event == Event::Release) {
    a.scan = static_cast<uint8_t>(a.scan + scan::kRelease);
    a.ch = kNoChar;
    a.autoRelease = false;
  }
  out.push_back(a);  // a repeat is one more press
}

}  // namespace terminal
