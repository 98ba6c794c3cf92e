// Command 1: moving by sectors or quadrants, crossing edges, collisions, docking.
#pragma once
#include <cstdint>

#include "core/GameState.h"

void MoveCommand(GameState& g);
// The Endurci refilled by the base at sector (x, y), which is used up; the cell gets code.
void ConsumeBase(GameState& g, uint8_t x, uint8_t y, uint8_t code);
