/*
 * These functions take the game state and leave it unchanged.
 */
#include "core/EndOfGame.h"

void EnergyCheck(GameState&) { }
void VictoryScreen(GameState&) { }
void DefeatScreen(GameState&) { }
