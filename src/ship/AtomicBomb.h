// Command 18: the Atomic Bomb.
#pragma once
#include "core/GameState.h"

void AtomicBombCommand(GameState& g);
