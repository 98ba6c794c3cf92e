// A Kipick's torpedo and what it strikes.
#pragma once
#include "core/GameState.h"

void KipickTorpedoService(GameState& g, int slot);
