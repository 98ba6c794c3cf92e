// Command 18: the Atomic Bomb.
#pragma once
#include "core/GameState.h"

void AtomicBombCommand(GameState& g);
// The drop once the direction is known (dx, dy: -1, 0 or +1, y growing downwards).
void DropAtomicBomb(GameState& g, int dx, int dy);
