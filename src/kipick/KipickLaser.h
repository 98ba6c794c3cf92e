// A Kipick's laser shot at the Endurci.
#pragma once
#include <cstdint>

#include "core/GameState.h"

void KipickLaserFire(GameState& g, int slot);

// The steps of a shot that carry its arithmetic.
// Range figure: the root of the squares of all four coordinates, not of their differences.
double LaserRange(const GameState& g, const KipickSlot& k);
// The Kipick's energy and shield fall by the intensity together and are re-split 30/70.
void PayForLaserShot(KipickSlot& k, uint16_t intensity);
// What reaches the Endurci: (I / D) x F rounded, never more than I.
uint16_t LaserStrength(uint16_t intensity, double range, double factor);
