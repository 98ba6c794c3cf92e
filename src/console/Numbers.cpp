#include "console/Numbers.h"

#include <clocale>
#include <cmath>
#include <cstdlib>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::size_t SkipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

// The decimal value of text that has the form of a real, rounded to the nearest double, or none
// when it lies beyond the range of a real. strtod gives the nearest (glibc's and musl's do) and
// reads the decimal point of the player's locale, a comma in some: the text's point becomes that.
// Beyond the largest real is no value, a tiny one that is not zero is kept, and one too small for
// any real but written with a digit other than zero is no value either.
std::optional<double> DecimalValue(std::string_view text) {
  const char* point = std::localeconv()->decimal_point;
  std::string local;
  for (char c : text) {
    if (c == '.')
      local += point;
    else
      local += c;
  }
  const double value = std::strtod(local.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
  if (value == 0 && mantissa.find_first_of("123456789") != std::string_view::npos) return std::nullopt;
  return value;
}

// The text's real value, or none: leading blanks, a sign, digits with a fraction and an exponent.
}  // namespace

std::optional<double> RealValue(std::string_view text) {
  std::size_t i = SkipBlanks(text);
  std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (start < text.size() && text[start] == '+') ++start;  // a '+' says nothing
  std::size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) ++exponentDigits;
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  // Beyond the range of a real (1e999) is no value rather than an infinity.
  return DecimalValue(text.substr(start));
}

std::optional<int64_t> IntegerValue(std::string_view text) {
  std::size_t i = SkipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool hex = i < text.size() && text[i] == '$';
  if (hex) ++i;
  if (i == text.size()) return std::nullopt;
  // Decimal numbers are signed 32-bit; hexadecimal ones may use all 32 bits.
  const int64_t limit = hex ? 0xFFFFFFFFLL : (negative ? 0x80000000LL : 0x7FFFFFFFLL);
  int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    int digit = hex ? HexDigit(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * (hex ? 16 : 10) + digit;
    if (magnitude > limit) return std::nullopt;
  }
  return negative ? -magnitude : magnitude;
}

std::string NumberText(uint16_t value) {
  return std::to_string(value);
}
