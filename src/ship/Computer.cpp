#include "ship/Computer.h"

void ComputerCommand(GameState&) { }
void ProbeCommand(GameState&) { }
void DamageReport(GameState&) { }
