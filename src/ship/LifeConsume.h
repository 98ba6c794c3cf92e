// Command 16: the Life Consume, stealing the Kipicks' energy.
#pragma once
#include "core/GameState.h"

void LifeConsumeCommand(GameState& g);
