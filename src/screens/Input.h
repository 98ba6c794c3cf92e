// Numbers typed at the keyboard, the decimal text of a word, and the two-option chooser.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/GameState.h"

// The integer value of a text: leading blanks, a sign, decimal digits or '$' and hex digits; none otherwise.
std::optional<int64_t> IntegerValue(std::string_view text);
uint16_t ReadCommandNumber(GameState& g);
double ReadRealNumber(GameState& g);
uint8_t ReadByteNumber(GameState& g);
std::string NumberText(uint16_t value);
int ChooseOption(GameState& g, std::string_view title, std::string_view first, std::string_view second);
