// What a game of a run takes from the games before it, as lines of text: a journal that starts
// at that game keeps them, so the game comes back without the games before it.
#pragma once
#include <string>
#include <vector>

#include "core/GameState.h"

// The game's own part (the console adds its keys and alarm): the games started, the damage a new
// game does not repair, the last command's flags, the alarm, the drawings Nebulox.ini changed.
std::vector<std::string> CarriedToNextGame(const GameState& g);
// The state as those lines say; a line it cannot read is left out (the game then plays
// otherwise, which its frames show).
void TakeFromEarlierGames(GameState& g, const std::vector<std::string>& lines);
