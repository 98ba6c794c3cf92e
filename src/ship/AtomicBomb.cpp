#include "ship/AtomicBomb.h"

void AtomicBombCommand(GameState&) { }
