// What must hold whenever the game waits for a command: the sector grid and the Kipick table
// agree, the Endurci stands on its cell, the galaxy's counts add up and match the quadrant shown,
// positions are in range.
#pragma once
#include <string>

#include "core/GameState.h"

// The first invariant that does not hold, described; empty when all hold.
std::string BrokenInvariant(const GameState& g);

// The state around a failure: position, counts, the sector grid and the Kipick table.
std::string DescribeState(const GameState& g);
