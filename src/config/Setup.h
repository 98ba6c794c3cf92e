// Command 12: the message pause, the command mode and the KipickDur setting changed in play.
#pragma once
#include "core/GameState.h"

void SetupCommand(GameState& g);
