// The quadrant set-up: stars, bases and Kipicks placed on the sector grid as the Endurci enters.
#pragma once
#include "core/GameState.h"

void EnterQuadrant(GameState& g);
