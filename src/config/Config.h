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
// The setup command's rewrite: the file as it is on disk now, with the setup's values (Wait, the
// command mode, KipickDur) in place of its own; the rest of this game's settings stay its own.
void WriteSetup(GameState& g);
uint16_t ParseValue(std::string_view line);
