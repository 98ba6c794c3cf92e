// Command 5: the Endurci's torpedo.
#pragma once
#include "core/GameState.h"

void TorpedoCommand(GameState& g);
