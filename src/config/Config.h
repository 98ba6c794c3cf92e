// Nebulox.ini: the default settings, the reader by line position and the atomic rewrite.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/GameState.h"

void SetDefaultSettings(GameState& g);
void ReadConfig(GameState& g);
void WriteConfig(GameState& g);
uint16_t ParseValue(std::string_view line);
