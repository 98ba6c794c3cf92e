// A Kipick's torpedo and what it strikes.
#pragma once
#include <cstdint>

#include "core/GameState.h"

void KipickTorpedoService(GameState& g, int slot);

// The shot's parts: its direction, the number announced for it, and the shot itself.
// The aimed angle swaps the column and row differences, so it reaches the ship only from
// some cells (the down-right diagonal, for one); that is how the Kipicks aim.
double AimedTorpedoAngle(int x, int y, int sectX, int sectY);
double DrawTorpedoAngle(GameState& g, const KipickSlot& k);
// The angle rounded, halves away from zero, as the unsigned word it is shown as (-1: 65535).
uint16_t AnnouncedTorpedoAngle(double a);
// The announcement, the flight and what it strikes; one torpedo fewer unless the game is won.
void FireKipickTorpedo(GameState& g, int slot, double a);
