// Command 13: the help text viewer.
#pragma once
#include <string>
#include <vector>

#include "console/Catalogue.h"
#include "console/Files.h"
#include "core/GameState.h"

void HelpCommand(GameState& g);
// The help text of a language: Nebulox.doc in French, Nebulox.<code>.doc in another.
std::string HelpFileName(catalogue::Language language);
// Where the viewer looks for its text, in order: the current directory's copy first, then the
// one installed with the game; the text of the game's language, then the French one.
std::vector<std::string> HelpFilePlaces(Files& files, catalogue::Language language);
// 24 lines from top (brought back so the last page is full), with the scroll bar.
void DrawHelpPage(GameState& g, const std::vector<std::string>& text, int& top);
