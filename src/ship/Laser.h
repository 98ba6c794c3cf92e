// Command 4: the laser fired at every Kipick of the quadrant.
#pragma once
#include "core/GameState.h"

void LaserCommand(GameState& g);
