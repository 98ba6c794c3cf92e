/*
 * Converts text between UTF-8 and the game's single-byte code page, one code point at a time, with
 * DecodeUtf8 moving the index forward through the input.
 */
#include "console/Cp437.h"

namespace cp437 {

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: U+2588 becomes E2 96 88.
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    int c = FromUnicode(DecodeUtf8(utf8, i));
    // A character the code page lacks becomes a question mark, so each decoded code point still
    // gives exactly one byte.
    out += static_cast<char>(c < 0 ? '?' : c);
  }
  return out;
}

std::string ToUtf8(std::string_view cp) {
  std::string out;
  out.reserve(cp.size() * 2);
  for (unsigned char c : cp) AppendUtf8(out, kToUnicode[c]);
  return out;
}

// Plain ASCII answers false, since it reads the same either way.
bool LooksLikeUtf8(std::string_view s) {
  bool multi = false;
  for (std::size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) >= 0x80) multi = true;
    if (DecodeUtf8(s, i) == U'\uFFFD') return false;
  }
  return multi;
}

}  // namespace cp437
