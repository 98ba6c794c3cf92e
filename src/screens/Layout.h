// The play screen: galaxy chart, sector view with clock and indicators, status panel, alert.
#pragma once
#include <cstdint>

#include "core/GameState.h"

// Screen cell of sector (x, y): column 2x + 1, row 15 + y.
constexpr int SectorColumn(int x) {
  return 2 * x + 1;
}
constexpr int SectorRow(int y) {
  return 15 + y;
}

// The sector view is dark while "Lumière" is damaged or in economy mode.
bool SectorViewDark(const GameState& g);
// The character a SectorCode is drawn with; under MégaShield the dark view shows the plain ship.
uint8_t SectorGlyph(const GameState& g, uint8_t code, bool dark);
// The Endurci at the cursor: under its MégaShield in yellow, the foreground going back to
// textColour after.
void WriteEndurci(GameState& g, int textColour);

void UpdateAlertLevel(GameState& g);
void DrawGalaxyChart(GameState& g);
void DrawSectorView(GameState& g);
void DrawStatusPanel(GameState& g);
void FullRedraw(GameState& g);
