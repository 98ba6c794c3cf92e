// The Kipicks' share of a turn: torpedo, laser, movement and collisions.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/GameState.h"

void KipickTurn(GameState& g);
void KipickMove(GameState& g, int slot);

// The action of an action draw r (0..9): 0-3 laser, 4-6 a move, 7-9 nothing.
void KipickAction(GameState& g, int slot, uint32_t r);
// One move attempt in direction d (0..7) of the direction table; costs 50 when it can be paid.
void KipickStep(GameState& g, int slot, uint32_t d);
// What a moving Kipick's message calls the SectorCode it ran into.
std::string_view ObstacleName(const Console& con, uint8_t code);
