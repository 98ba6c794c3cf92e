// A Kipick's laser shot at the Endurci.
#pragma once
#include "core/GameState.h"

void KipickLaserFire(GameState& g, int slot);
