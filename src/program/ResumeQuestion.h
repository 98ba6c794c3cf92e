// The question asked at the start when the folder holds an interrupted game.
#pragma once
#include "console/Console.h"

// "Reprendre la partie interrompue ? (O/N)": true for "O"; "N" or Escape answer no.
bool AskToResume(Console& con);
