#include "ship/Movement.h"

void MoveCommand(GameState&) { }
void ConsumeBase(GameState&, uint8_t, uint8_t, uint8_t) { }
