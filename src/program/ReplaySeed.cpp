/*
 * Parses the text as unsigned first and as signed only when that fails, so "-1" becomes
 * 18446744073709551615.
 */
#include "program/ReplaySeed.h"

#include <charconv>

std::optional<uint64_t> ReplaySeed(std::string_view text) {
  const char* end = text.data() + text.size();
  if (text.empty()) return std::nullopt;
  uint64_t u = 0;
  // The end check turns down trailing characters, as in "12x".
  if (auto r = std::from_chars(text.data(), end, u); r.ec == std::errc() && r.ptr == end) return u;
  int64_t i = 0;
  if (auto r = std::from_chars(text.data(), end, i); r.ec == std::errc() && r.ptr == end)
    return static_cast<uint64_t>(i);
  return std::nullopt;
}
