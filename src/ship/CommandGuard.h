// The refusal rule at the head of the ship commands: economy mode, energy, damaged device.
#pragma once
#include <cstdint>

#include "core/GameState.h"

// True when the command may act; otherwise its refusal is the pending message.
bool CommandGuard(GameState& g, uint16_t command);
