// Command 2: resting for galactic months in a quadrant free of Kipicks.
#pragma once
#include "core/GameState.h"

void DurationCommand(GameState& g);
