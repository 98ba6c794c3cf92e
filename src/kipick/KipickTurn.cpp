#include "kipick/KipickTurn.h"

void KipickTurn(GameState&) { }
void KipickMove(GameState&, int) { }
