#include "ship/Radar.h"

void RadarCommand(GameState&) { }
