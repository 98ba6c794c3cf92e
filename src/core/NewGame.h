// A new game: settings, briefing, galaxy generation, the ship refitted, the start quadrant.
#pragma once
#include "core/GameState.h"

void NewGame(GameState& g);
void GenerateGalaxy(GameState& g);
void ResetShip(GameState& g);
void EnterQuadrant(GameState& g);
