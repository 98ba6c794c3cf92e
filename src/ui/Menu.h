// The pull-down menu of commands and the command summary.
#pragma once
#include <cstdint>

#include "core/GameState.h"

uint16_t CommandMenu(GameState& g);
void CommandSummary(GameState& g);
