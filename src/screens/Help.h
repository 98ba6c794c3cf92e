// Command 13: the help text viewer.
#pragma once
#include <string>
#include <vector>

#include "core/GameState.h"

void HelpCommand(GameState& g);
// 24 lines from top (brought back so the last page is full), with the scroll bar.
void DrawHelpPage(GameState& g, const std::vector<std::string>& text, int& top);
