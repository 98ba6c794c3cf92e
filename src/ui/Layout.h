// The play screen: galaxy chart, sector view with clock and indicators, status panel, alert.
#pragma once
#include "core/GameState.h"

// Screen cell of sector (x, y): column 2x + 1, row 15 + y.
constexpr int SectorColumn(int x) { return 2 * x + 1; }
constexpr int SectorRow(int y) { return 15 + y; }
void UpdateAlertLevel(GameState& g);
void DrawGalaxyChart(GameState& g);
void DrawSectorView(GameState& g);
void DrawStatusPanel(GameState& g);
void FullRedraw(GameState& g);
