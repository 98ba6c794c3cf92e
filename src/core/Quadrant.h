// The quadrant set-up: stars, bases and Kipicks placed on the sector grid as the Endurci enters;
// and a star's end, which leaves the grid and the quadrant's counts.
#pragma once
#include "core/GameState.h"

void EnterQuadrant(GameState& g);
// The star at sector (x, y) of the Endurci's quadrant is destroyed.
void RemoveStar(GameState& g, int x, int y);
