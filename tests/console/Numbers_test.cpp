// The value of a typed or configured real: the nearest double to the bit, none for anything that
// is not a whole real, and the same whatever decimal point the player's locale writes.
#include "console/Numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace {

struct RealCase {
  const char* text;
  std::optional<double> value;
};

const RealCase kRealCases[] = {
    {"", std::nullopt},
    {" ", std::nullopt},
    {".", std::nullopt},
    {",", std::nullopt},
    {"-", std::nullopt},
    {"+-1", std::nullopt},
    {"-+1", std::nullopt},
    {"\t1", std::nullopt},  // only spaces are blanks
    {"1.5x", std::nullopt},
    {"1.5 ", std::nullopt},
    {"1..5", std::nullopt},
    {"1,5", std::nullopt},
    {".e5", std::nullopt},
    {"1e-", std::nullopt},
    {"0x1p3", std::nullopt},
    {"1e99999999999999999999", std::nullopt},
    {"1e-99999999999999999999", std::nullopt},
    {"-1.7976931348623159e308", std::nullopt},
    {"2.4703282292062327e-324", std::nullopt},  // just below half the least real: rounds to zero
    {"0.000000000000000000000000000000000001e-300", std::nullopt},
    {"   -.5", -0.5},
    {"+5.", 5},
    {"1.e5", 1e5},
    {"1E+5", 1e5},
    {"-0", -0.0},
    {"0e99999", 0},
    {"00000.00000e5", 0},
    {"2.4703282292062328e-324", std::numeric_limits<double>::denorm_min()},
    {"1.7976931348623158e308", std::numeric_limits<double>::max()},  // rounds down to the largest
    {"9007199254740993", 9007199254740992.0},                        // a tie goes to even
    {"8.589973e9", 8589973000.0},
    {"1e23", 1e23},
};

void ExpectValues(const char* where) {
  for (const RealCase& c : kRealCases) {
    const std::optional<double> got = RealValue(c.text);
    ASSERT_EQ(got.has_value(), c.value.has_value()) << where << ": \"" << c.text << '"';
    if (got) {
      EXPECT_EQ(std::memcmp(&*got, &*c.value, sizeof *got), 0)
          << where << ": \"" << c.text << "\" gave " << *got;
    }
  }
}

TEST(RealValue, TrickyTexts) {
  ExpectValues("C locale");
}

// A text written to every digit of the halfway point between two neighbouring doubles goes to the
// even one; a digit less or more goes to the nearer.
TEST(RealValue, HalfwayTextsRoundToEven) {
  if (std::numeric_limits<long double>::digits <= std::numeric_limits<double>::digits)
    GTEST_SKIP() << "long double holds no halfway point between two doubles here";
  constexpr double kMax = std::numeric_limits<double>::max();
  for (double low : {1.0, 0.1, 3.0, 1e23, std::numeric_limits<double>::denorm_min(), 0.0,
                     std::numeric_limits<double>::min(), std::nextafter(kMax, 0.0)}) {
    const double high = std::nextafter(low, kMax);
    char text[1200];
    std::snprintf(text, sizeof text, "%.780Le", (static_cast<long double>(low) + high) / 2);
    const std::string half = text, mantissa = half.substr(0, half.find('e')),
                      power = half.substr(half.find('e'));
    std::string below = mantissa;  // one less in the last place written
    for (std::size_t at = below.size(); at-- > 0;) {
      if (below[at] == '.') continue;
      if (below[at] != '0') {
        --below[at];
        break;
      }
      below[at] = '9';
    }
    const double even = (std::bit_cast<uint64_t>(low) & 1) == 0 ? low : high;
    const std::optional<double> tie = RealValue(half), under = RealValue(below + power),
                                over = RealValue(mantissa + "1" + power);
    // Halfway between zero and the least real is too small for any real.
    if (even == 0) {
      EXPECT_EQ(tie, std::nullopt) << half;
      EXPECT_EQ(under, std::nullopt) << half;
    } else {
      EXPECT_EQ(tie, even) << half;
      EXPECT_EQ(under, low) << half;
    }
    EXPECT_EQ(over, high) << half;
  }
}

TEST(RealValue, ALocaleWithADecimalCommaChangesNothing) {
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  const char* comma = nullptr;
  for (const char* name :
       {"fr_FR.UTF-8", "fr_FR.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR", "de_DE"}) {
    if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point[0] == ',') {
      comma = name;
      break;
    }
  }
  if (comma == nullptr) {
    std::setlocale(LC_NUMERIC, before.c_str());
    GTEST_SKIP() << "no locale with a decimal comma is installed here";
  }
  ExpectValues(comma);
  std::setlocale(LC_NUMERIC, before.c_str());
}

}  // namespace
