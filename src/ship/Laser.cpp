#include "ship/Laser.h"

void LaserCommand(GameState&) { }
