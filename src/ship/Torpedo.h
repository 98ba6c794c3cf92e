// Command 5: the Endurci's torpedo.
#pragma once
#include <cstdint>

#include "core/GameState.h"

// What both torpedoes share, the Endurci's and the Kipicks': the blow and the sectors flown at
// most.
constexpr uint16_t kTorpedoStrength = 500;
constexpr int kTorpedoRange = 50;

void TorpedoCommand(GameState& g);
// The firing once the angle is known; an angle above 360 (or no number at all) fires nothing.
void FireTorpedo(GameState& g, double degrees);

// Where a torpedo stopped: the last sector it reached, which may lie outside the quadrant.
struct TorpedoStop {
  int8_t x, y;
};
// The flight along theta (radians) and what it meets.
TorpedoStop EndurciTorpedoFlight(GameState& g, double theta);
