// Commands 7, 8 and 10: the computer, the probe and the damage report.
#pragma once
#include "core/GameState.h"

void ComputerCommand(GameState& g);
void ProbeCommand(GameState& g);
void DamageReport(GameState& g);
