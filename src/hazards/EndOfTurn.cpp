#include "hazards/EndOfTurn.h"

void EndOfTurn(GameState&) { }
