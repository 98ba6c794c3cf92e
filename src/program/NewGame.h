// A new game: settings, briefing, galaxy generation, the ship refitted, the start quadrant.
#pragma once
#include <cstdint>

#include "core/GameState.h"

void NewGame(GameState& g);
void GenerateGalaxy(GameState& g);
void ResetShip(GameState& g);

// Seeds the generator for the next game: from NEBULOX_SEED and the game's number when set,
// otherwise from the clock.
void SeedNewGame(GameState& g);
// The mission briefing and the two questions, on the 80-column screen; fills KipicksLeft and
// BasesLeft.
void Briefing(GameState& g);
// A number of Kipicks or bases from the player's answer: 0 (no number, or 256) is taken as 1.
uint8_t CountFromAnswer(uint8_t answer);
