#include "console/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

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

double FromBits(uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// A whole number of any size, 32 bits a word from the lowest, no zero word on top: what exact
// rounding of a decimal text needs, and no more.
class Whole {
 public:
  explicit Whole(uint32_t value) {
    if (value != 0) words_.push_back(value);
  }
  void MultiplyAdd(uint32_t by, uint32_t add) {
    uint64_t carry = add;
    for (uint32_t& w : words_) {
      const uint64_t v = static_cast<uint64_t>(w) * by + carry;
      w = static_cast<uint32_t>(v);
      carry = v >> 32;
    }
    if (carry != 0) words_.push_back(static_cast<uint32_t>(carry));
  }
  void MultiplyByTenToThe(int64_t n) {
    for (; n >= 9; n -= 9) MultiplyAdd(1000000000, 0);
    static constexpr uint32_t kTens[] = {1,      10,      100,      1000,     10000,
                                         100000, 1000000, 10000000, 100000000};
    MultiplyAdd(kTens[n], 0);
  }
  void ShiftLeft(int64_t bits) {
    if (words_.empty()) return;
    words_.insert(words_.begin(), static_cast<std::size_t>(bits / 32), 0);
    const int rest = static_cast<int>(bits % 32);
    if (rest == 0) return;
    uint32_t carry = 0;
    for (uint32_t& w : words_) {
      const uint32_t top = w >> (32 - rest);
      w = (w << rest) | carry;
      carry = top;
    }
    if (carry != 0) words_.push_back(carry);
  }
  // Takes o away; o is no greater.
  void Subtract(const Whole& o) {
    int64_t borrow = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
      int64_t v =
          static_cast<int64_t>(words_[i]) - borrow - (i < o.words_.size() ? o.words_[i] : 0);
      borrow = v < 0;
      words_[i] = static_cast<uint32_t>(v + (borrow << 32));
    }
    while (!words_.empty() && words_.back() == 0) words_.pop_back();
  }
  int64_t Bits() const {
    if (words_.empty()) return 0;
    int64_t bits = static_cast<int64_t>(words_.size()) * 32;
    for (uint32_t top = words_.back(); (top & 0x80000000u) == 0; top <<= 1) --bits;
    return bits;
  }
  int Compare(const Whole& o) const {
    if (words_.size() != o.words_.size()) return words_.size() < o.words_.size() ? -1 : 1;
    for (std::size_t i = words_.size(); i-- > 0;)
      if (words_[i] != o.words_[i]) return words_[i] < o.words_[i] ? -1 : 1;
    return 0;
  }

 private:
  std::vector<uint32_t> words_;
};

// Beyond this many significant digits, one more that is not zero stands for all the others: no
// halfway point between two doubles needs more to be told from the text.
constexpr std::size_t kKeptDigits = 780;

// A decimal text as its sign, its significant digits and the power of ten they are multiplied by.
struct Decimal {
  bool negative = false;
  std::string digits;
  int64_t exponent = 0;
};

// The parts of text that has the form of a real.
Decimal DecimalParts(std::string_view text) {
  Decimal d;
  std::size_t i = 0;
  d.negative = text[0] == '-';
  if (d.negative) ++i;
  std::string& digits = d.digits;
  int64_t& exponent = d.exponent;
  bool point = false, dropped = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      point = true;
      continue;
    }
    if (point) --exponent;
    if (digits.empty() && text[i] == '0') continue;
    if (digits.size() < kKeptDigits) {
      digits += text[i];
    } else {
      ++exponent;
      dropped = dropped || text[i] != '0';
    }
  }
  if (dropped) {
    digits += '1';
    --exponent;
  }
  if (i < text.size()) {
    const bool down = text[++i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    int64_t e = 0;
    for (; i < text.size(); ++i) e = std::min<int64_t>(e * 10 + (text[i] - '0'), 100000000);
    exponent += down ? -e : e;
  }
  while (!digits.empty() && digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  return d;
}

// The value of a decimal rounded to the nearest double (a tie to the even one), worked out exactly
// in whole numbers; none beyond the largest real, nor for one too small for any real but not zero.
std::optional<double> NearestReal(const Decimal& d) {
  const std::string& digits = d.digits;
  const int64_t exponent = d.exponent;
  uint64_t bits = d.negative ? uint64_t{1} << 63 : 0;
  if (digits.empty()) return FromBits(bits);
  // At least ten to the 309th, or below ten to the -324th (under half the least real).
  const int64_t size = static_cast<int64_t>(digits.size());
  if (size - 1 + exponent > 308 || size + exponent <= -324) return std::nullopt;

  Whole num(0), den(1);
  for (std::size_t at = 0; at < digits.size(); at += 9) {
    const std::size_t n = std::min<std::size_t>(9, digits.size() - at);
    uint32_t chunk = 0, scale = 1;
    for (std::size_t k = 0; k < n; ++k, scale *= 10)
      chunk = chunk * 10 + static_cast<uint32_t>(digits[at + k] - '0');
    num.MultiplyAdd(scale, chunk);
  }
  if (exponent >= 0)
    num.MultiplyByTenToThe(exponent);
  else
    den.MultiplyByTenToThe(-exponent);
  // The value is 2 to the t times num / den, that ratio from 1 to 2.
  int64_t t = num.Bits() - den.Bits();
  if (t >= 0)
    den.ShiftLeft(t);
  else
    num.ShiftLeft(-t);
  if (num.Compare(den) < 0) {
    num.ShiftLeft(1);
    --t;
  }
  if (t > 1023) return std::nullopt;
  // 53 bits, fewer below the least normal real; each step halves what is left to take.
  const int64_t precision = t >= -1022 ? 53 : t + 1075;
  if (precision < 0) return std::nullopt;
  uint64_t m = 0;
  for (int64_t k = 0; k < precision; ++k) {
    m <<= 1;
    if (num.Compare(den) >= 0) {
      num.Subtract(den);
      m |= 1;
    }
    num.ShiftLeft(1);
  }
  const int rest = num.Compare(den);  // what is left against half the last bit
  if (rest > 0 || (rest == 0 && (m & 1) != 0)) ++m;
  if (m == 0) return std::nullopt;
  // A carry out of the 53 bits moves into the exponent's field by itself.
  bits |= t >= -1022 ? (static_cast<uint64_t>(t + 1022) << 52) + m : m;
  const double value = FromBits(bits);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// The decimal value of text that has the form of a real, the same whatever the player's locale:
// beyond the largest real is no value, a tiny one that is not zero is kept, and one too small for
// any real but written with a digit other than zero is no value either.
std::optional<double> DecimalValue(std::string_view text) {
  return NearestReal(DecimalParts(text));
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
