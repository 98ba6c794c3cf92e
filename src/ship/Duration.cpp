#include "ship/Duration.h"

void DurationCommand(GameState&) { }
