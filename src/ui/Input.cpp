/*
 * Reads no keys: the number readers give 0, IntegerValue no value, NumberText an empty text and
 * ChooseOption 1.
 */
#include "ui/Input.h"

std::optional<int64_t> IntegerValue(std::string_view) { return {}; }
uint16_t ReadCommandNumber(GameState&) { return 0; }
double ReadRealNumber(GameState&) { return 0; }
uint8_t ReadByteNumber(GameState&) { return 0; }
std::string NumberText(uint16_t) { return {}; }
int ChooseOption(GameState&, std::string_view, std::string_view, std::string_view) { return 1; }
