// Numbers in the game's texts: the value a typed or configured text holds, and a number's text.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The integer value of a text: leading blanks, a sign, decimal digits or '$' and hex digits; none
// otherwise.
std::optional<int64_t> IntegerValue(std::string_view text);
// The real value of a text: leading blanks, a sign, digits with a fraction and an exponent; none
// otherwise, and none beyond the range of a real.
std::optional<double> RealValue(std::string_view text);
std::string NumberText(uint16_t value);
