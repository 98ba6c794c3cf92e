// The play screen: galaxy chart, status panel and alert around the sector view.
#pragma once
#include <cstdint>

#include "core/GameState.h"

void UpdateAlertLevel(GameState& g);
void DrawGalaxyChart(GameState& g);
void DrawStatusPanel(GameState& g);
void FullRedraw(GameState& g);
