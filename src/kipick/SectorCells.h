// The plain colours the Kipicks' actions go back to.
#pragma once
#include "core/GameState.h"

namespace kipick {

void LightGreyOnBlack(GameState& g);

}  // namespace kipick
