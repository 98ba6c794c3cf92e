/*
 * Both calls return at once and leave the game state untouched.
 */
#include "ui/Alarm.h"

void AlarmCommand(GameState&) { }
void AlarmRings(GameState&) { }
