// The pull-down menu of commands and the command summary.
#pragma once
#include <cstdint>

#include "core/GameState.h"

// Returns a command number from 1 to 18, chosen with the arrow keys and Enter.
uint16_t CommandMenu(GameState& g);
// The menu in the message area: row 0 is the title bar, rows 1 to 4 the items of the column.
void DrawMenu(GameState& g, int column, int row);
// The page of command numbers over the galaxy chart; the turn is not used.
void CommandSummary(GameState& g);
