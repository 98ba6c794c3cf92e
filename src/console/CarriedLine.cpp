/*
 * Splits a line at single spaces: LineName takes what stands before the first, LineNumbers parses
 * the rest, all or nothing.
 */
#include "console/CarriedLine.h"

#include <charconv>

std::string_view LineName(std::string_view line) {
  return line.substr(0, line.find(' '));
}

std::optional<std::vector<int64_t>> LineNumbers(std::string_view line, int64_t low, int64_t high) {
  std::vector<int64_t> numbers;
  std::size_t at = line.find(' ');
  // "typed 65 13" gives {65, 13}; a name alone gives an empty list, not nullopt.
  while (at != std::string_view::npos) {
    std::size_t next = line.find(' ', at + 1);
    std::string_view word = line.substr(
        at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1);
    int64_t v = 0;
    auto [end, err] = std::from_chars(word.data(), word.data() + word.size(), v);
    // A doubled or trailing space makes an empty word; the end test refuses "12x".
    if (word.empty() || err != std::errc() || end != word.data() + word.size() || v < low ||
        v > high)
      return std::nullopt;
    numbers.push_back(v);
    at = next;
  }
  return numbers;
}
