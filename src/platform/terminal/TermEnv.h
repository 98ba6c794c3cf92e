// Whether this process can host the game in its terminal, checked before curses starts so a
// bad environment gets a one-line reason instead of a garbled screen.
#pragma once
#include <string>

#include "console/Catalogue.h"

namespace terminal {

// Empty when standard input and output are a terminal whose type (TERM) is known, can place
// the cursor and has colours, and a UTF-8 locale is in force (the player's, else C.UTF-8); else
// the reason, in that language.
std::string EnvironmentProblem(catalogue::Language language);
// A terminal type that lacks colours, as the reason says it.
std::string NoColours(catalogue::Language language, const std::string& name);

}  // namespace terminal
