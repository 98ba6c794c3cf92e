// Command 3: the radar scan of the eight neighbouring quadrants.
#pragma once
#include "core/GameState.h"

void RadarCommand(GameState& g);
