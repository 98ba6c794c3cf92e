/*
 * CommandMenu gives 0 without asking, and CommandSummary returns at once.
 */
#include "ui/Menu.h"

uint16_t CommandMenu(GameState&) { return 0; }
void CommandSummary(GameState&) { }
