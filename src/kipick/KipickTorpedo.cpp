#include "kipick/KipickTorpedo.h"

void KipickTorpedoService(GameState&, int) { }
