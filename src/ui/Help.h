// Command 13: the help text viewer.
#pragma once
#include "core/GameState.h"

void HelpCommand(GameState& g);
