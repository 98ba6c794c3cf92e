/*
 * Returns at once, showing nothing and leaving the game state untouched.
 */
#include "ui/Help.h"

void HelpCommand(GameState&) { }
