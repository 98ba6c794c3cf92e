// Command 2: resting for galactic months in a quadrant free of Kipicks.
#pragma once
#include <cstdint>

#include "core/GameState.h"

void DurationCommand(GameState& g);
// The rest itself once the months are known: all the end-of-turn passes, then the gains.
void Rest(GameState& g, uint16_t months);
