// The closing screen, in 80 columns, as the program ends.
#pragma once
#include "core/GameState.h"

void WriteClosingScreen(GameState& g);
