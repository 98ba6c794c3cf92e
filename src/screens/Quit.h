// Command 11, "Voulez-vous vraiment quitter ? (O/N) ": "o" or "O" closes the program through the
// console, which runs the program's exit.
#pragma once
#include "core/GameState.h"

void QuitCommand(GameState& g);
