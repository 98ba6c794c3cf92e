/*
 * Defines the four new-game steps with empty bodies: calling one changes nothing.
 */
#include "core/NewGame.h"

void NewGame(GameState&) { }
void GenerateGalaxy(GameState&) { }
void ResetShip(GameState&) { }
void EnterQuadrant(GameState&) { }
