// Nebulox.ini: the default settings, the reader by line position and the atomic rewrite.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/Files.h"
#include "core/GameState.h"

void SetDefaultSettings(GameState& g);
// Where a new game finds Nebulox.ini, if anywhere.
std::optional<std::string> FindConfig(Files& files);
void ReadConfig(GameState& g);
void WriteConfig(GameState& g);
uint16_t ParseValue(std::string_view line);
