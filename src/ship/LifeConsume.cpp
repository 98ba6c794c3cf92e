#include "ship/LifeConsume.h"

void LifeConsumeCommand(GameState&) { }
