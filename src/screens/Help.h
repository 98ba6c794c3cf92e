// Command 13: the help text viewer.
#pragma once
#include <string>
#include <vector>

#include "console/Files.h"
#include "core/GameState.h"

void HelpCommand(GameState& g);
// Where the viewer looks for its text, in order: the current directory's copy first, then the
// one installed with the game.
std::vector<std::string> HelpFilePlaces(Files& files);
// 24 lines from top (brought back so the last page is full), with the scroll bar.
void DrawHelpPage(GameState& g, const std::vector<std::string>& text, int& top);
