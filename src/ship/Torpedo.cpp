#include "ship/Torpedo.h"

void TorpedoCommand(GameState&) { }
