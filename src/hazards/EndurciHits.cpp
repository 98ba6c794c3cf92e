#include "hazards/EndurciHits.h"

void HitEndurci(GameState&, uint16_t, std::string_view) { }
void ShieldBreach(GameState&, uint16_t) { }
