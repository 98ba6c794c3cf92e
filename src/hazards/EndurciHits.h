// Hits on the Endurci: absorbed by the shield, or a breach that damages a device.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/GameState.h"

void HitEndurci(GameState& g, uint16_t strength, std::string_view cause);
void ShieldBreach(GameState& g, uint16_t strength);
