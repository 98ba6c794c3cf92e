// The Kipicks' share of a turn: torpedo, laser, movement and collisions.
#pragma once
#include "core/GameState.h"

void KipickTurn(GameState& g);
void KipickMove(GameState& g, int slot);
