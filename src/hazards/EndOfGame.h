// The energy balance that decides the end of a game, and the victory and defeat screens.
#pragma once
#include "core/GameState.h"

void EnergyCheck(GameState& g);
void VictoryScreen(GameState& g);
void DefeatScreen(GameState& g);
