// Command 4: the laser fired at every Kipick of the quadrant.
#pragma once
#include <cstdint>

#include "core/GameState.h"

void LaserCommand(GameState& g);
// The shot once the intensity is known: paid once, then every live slot in turn.
void FireLaser(GameState& g, uint16_t intensity);
