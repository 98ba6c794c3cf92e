/*
 * Turns bytes, screen cells, numbers and enum values into words of a text line, and reads such
 * words back. The writers and readers come in pairs, and a reader gives nothing, or false, at the
 * first thing it cannot accept, so a damaged line is refused rather than half understood. Cells go
 * out as UTF-8 through the CP437 table and come back through a sorted copy of that same table. No
 * state is kept between calls.
 */
#include "platform/record/RecordText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "console/Cp437.h"

namespace record {

namespace {

template <class E>
struct Named {
  E value;
  const char* name;
};

constexpr Named<Files::Kind> kKinds[] = {{Files::Kind::kPlain, "plain"},
                                         {Files::Kind::kDirectory, "directory"},
                                         {Files::Kind::kOther, "other"}};
constexpr Named<Files::Replaced> kOutcomes[] = {{Files::Replaced::kWritten, "written"},
                                                {Files::Replaced::kLeft, "left"},
                                                {Files::Replaced::kFailed, "failed"}};

// A value without an entry takes the first entry's name. Files::Kind::kMissing has no entry:
// RecordingFiles::Find returns before such a file is written.
template <class E, std::size_t N>
const char* NameOf(const Named<E> (&table)[N], E value) {
  for (const Named<E>& n : table)
    if (n.value == value) return n.name;
  return table[0].name;
}

template <class E, std::size_t N>
std::optional<E> ValueNamed(const Named<E> (&table)[N], std::string_view name) {
  for (const Named<E>& n : table)
    if (name == n.name) return n.value;
  return std::nullopt;
}

constexpr char kHex[] = "0123456789ABCDEF";

// Upper case only, as kHex writes them; -1 for any other character, which the callers test before
// they shift.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The two digits after a tilde, as one byte: foreground 15 on background 1, blinking, gives F in
// the high half and 1 + 8 in the low one, 0xF9.
uint8_t Attribute(const Cell& c) {
  return static_cast<uint8_t>((c.fg & 15) << 4 | (c.bg & 7) | (c.blink ? 8 : 0));
}

using PointCode = std::pair<char32_t, uint8_t>;

// Each code point the table holds with its CP437 code, sorted when the program is built.
constexpr std::array<PointCode, 256> kCodesByPoint = [] {
  std::array<PointCode, 256> byPoint{};
  for (int c = 0; c < 256; ++c)
    byPoint[static_cast<std::size_t>(c)] = {cp437::kToUnicode[static_cast<std::size_t>(c)],
                                            static_cast<uint8_t>(c)};
  // Code 32 before 0: both are drawn as a blank, and a blank is 32.
  byPoint[0].second = 32;
  std::sort(byPoint.begin(), byPoint.end());
  return byPoint;
}();

// The CP437 code of a code point the table holds, found by halving.
std::optional<uint8_t> GlyphCode(char32_t u) {
  // Pairs compare by code point first, then by code, so a search with code 0 lands on the first
  // entry of that point.
  auto it = std::lower_bound(kCodesByPoint.begin(), kCodesByPoint.end(), PointCode{u, 0});
  if (it == kCodesByPoint.end() || it->first != u) return std::nullopt;
  return it->second;
}

// One UTF-8 sequence at text[i], well formed and shortest; advances i.
std::optional<char32_t> NextPoint(std::string_view text, std::size_t& i) {
  // The first byte tells the length and gives the top bits, each further byte six more: C3 A9
  // gives 3, then 3 << 6 | 0x29 = 0xE9. On failure i stays where it was.
  auto b = static_cast<unsigned char>(text[i]);
  std::size_t len = b < 0x80             ? 1
                    : (b & 0xE0) == 0xC0 ? 2
                    : (b & 0xF0) == 0xE0 ? 3
                    : (b & 0xF8) == 0xF0 ? 4
                                         : 0;
  if (len == 0 || i + len > text.size()) return std::nullopt;
  char32_t u = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (std::size_t k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xC0) != 0x80) return std::nullopt;
    u = u << 6 | (c & 0x3F);
  }
  // The least point that needs each length, indexed by it. C0 80 decodes to 0, below 0x80, and is
  // refused, so a point has one spelling only.
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (u < kLeast[len] || u > 0x10FFFF) return std::nullopt;
  i += len;
  return u;
}

}  // namespace

std::string Escape(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char ch = bytes[i];
    auto b = static_cast<unsigned char>(ch);
    // A blank at the end of a line would not survive every editor or mailer.
    bool blank = b == ' ' && i + 1 < bytes.size();
    // "50% " becomes "50%25%20": the percent sign would otherwise start a code, and the last blank
    // is no longer a blank.
    if ((b > 0x20 && b < 0x7F && b != '%') || blank) {
      out += ch;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto b = static_cast<unsigned char>(text[i]);
    if (b == '%') {
      // Both digits must lie inside the text: "%4" has size 2 and fails here, "%41" has size 3 and
      // passes.
      if (i + 2 >= text.size()) return std::nullopt;
      int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out += static_cast<char>(hi << 4 | lo);
      // The loop's own step passes the percent sign, this one the two digits.
      i += 2;
    } else if (b >= 0x20 && b < 0x7F) {
      out += text[i];
    } else {
      return std::nullopt;
    }
  }
  return out;
}

std::string EncodeCells(const Cell* cells, std::size_t count) {
  std::string out;
  // No attribute is negative, so the first cell always writes its colours, which DecodeCells
  // requires. With no cells the text stays empty, and DecodeCells refuses it.
  int attr = -1;
  for (std::size_t i = 0; i < count; ++i) {
    const Cell& c = cells[i];
    if (Attribute(c) != attr) {
      attr = Attribute(c);
      out += '~';
      out += kHex[attr >> 4];
      out += kHex[attr & 15];
    }
    // The special cases come before the table because their glyph would be misread or lost. An A
    // and a blank, both in colour 7 on 0, give "~70A~_".
    if (c.ch == 0)
      out += "~.";
    else if (c.ch == ' ' && i + 1 == count)
      out += "~_";  // not a blank at the end of the line
    else if (c.ch == '~')
      out += "~~";
    else
      cp437::AppendUtf8(out, cp437::kToUnicode[c.ch]);
  }
  return out;
}

// Cells decoded before a fault stay in the vector when this returns false, so a caller that goes
// on must cut it back itself.
bool DecodeCells(std::string_view text, std::vector<Cell>& cells) {
  // The colours come first.
  if (text.empty() || text[0] != '~') return false;
  // One cell serves as the pen: its colours last until the next change, while its code is set anew
  // before each push.
  Cell attr;
  for (std::size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    if (b == '~') {
      if (i + 1 >= text.size()) return false;
      char next = text[i + 1];
      // None of these three is a hexadecimal digit, so they cannot be confused with a change of
      // colours.
      if (next == '~' || next == '.' || next == '_') {
        // A tilde pair at the very start is a cell without colours, though it passed the test of
        // the first character.
        if (i == 0) return false;
        attr.ch = next == '~' ? '~' : next == '_' ? ' ' : 0;
        cells.push_back(attr);
        i += 2;
        continue;
      }
      if (i + 2 >= text.size()) return false;
      int fg = HexValue(text[i + 1]), bg = HexValue(text[i + 2]);
      if (fg < 0 || bg < 0) return false;
      attr.fg = static_cast<uint8_t>(fg);
      // The low digit holds two things: 9 is background 1 with the blink bit, 8, set.
      attr.bg = static_cast<uint8_t>(bg & 7);
      attr.blink = (bg & 8) != 0;
      i += 3;
      continue;
    }
    if (b >= 0x20 && b < 0x7F) {  // ASCII is its own code
      attr.ch = b;
      ++i;
    } else {
      std::optional<char32_t> u = NextPoint(text, i);
      std::optional<uint8_t> code = u ? GlyphCode(*u) : std::nullopt;
      // A printable ASCII code is taken only from the branch above, never from another code point
      // that the table might map to it.
      if (!code || *code == '~' || (*code >= 0x20 && *code < 0x7F)) return false;
      attr.ch = *code;
    }
    cells.push_back(attr);
  }
  return true;
}

std::optional<long long> Number(std::string_view text, long long low, long long high) {
  // One spelling for each number: "0" and "-1" pass here, while "+1", "007" and "-0" do not.
  if (text.empty() || text[0] == '+' || (text.size() > 1 && text[0] == '0') ||
      (text.size() > 1 && text[0] == '-' && text[1] == '0'))
    return std::nullopt;
  long long v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be used up, so "12a" fails; a value too large for the type comes back as
  // an error from from_chars.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < low || v > high)
    return std::nullopt;
  return v;
}

std::optional<unsigned long long> Unsigned(std::string_view text) {
  // A sign needs no test of its own, since from_chars takes no plus, and no minus for an unsigned
  // type.
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  unsigned long long v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

const char* KindName(Files::Kind kind) {
  return NameOf(kKinds, kind);
}
std::optional<Files::Kind> KindNamed(std::string_view name) {
  return ValueNamed(kKinds, name);
}
const char* OutcomeName(Files::Replaced outcome) {
  return NameOf(kOutcomes, outcome);
}
std::optional<Files::Replaced> OutcomeNamed(std::string_view name) {
  return ValueNamed(kOutcomes, name);
}

}  // namespace record
