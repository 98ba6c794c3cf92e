// Commands 9 and 14: the shield rate and the MégaShield.
#pragma once
#include "core/GameState.h"

void ShieldRateCommand(GameState& g);
void MegaShieldCommand(GameState& g);
