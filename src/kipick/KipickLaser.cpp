#include "kipick/KipickLaser.h"

void KipickLaserFire(GameState&, int) { }
