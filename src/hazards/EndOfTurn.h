// The end-of-turn pass: date, asteroids, regeneration, repairs, countdowns, balance.
#pragma once
#include "core/GameState.h"

void EndOfTurn(GameState& g);
