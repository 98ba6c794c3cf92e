// Command 17: the wall-clock alarm and its message.
#pragma once
#include "core/GameState.h"

void AlarmCommand(GameState& g);
void AlarmRings(GameState& g);
