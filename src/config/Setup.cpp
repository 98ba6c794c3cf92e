#include "config/Setup.h"

void SetupCommand(GameState&) { }
