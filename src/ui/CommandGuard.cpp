/*
 * Answers true whatever game state and number it is given.
 */
#include "ui/CommandGuard.h"

bool CommandGuard(GameState&, uint16_t) { return true; }
