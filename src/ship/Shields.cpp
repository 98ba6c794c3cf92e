#include "ship/Shields.h"

void ShieldRateCommand(GameState&) { }
void MegaShieldCommand(GameState&) { }
