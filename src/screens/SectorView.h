// The 8 x 8 sector view: where each sector's cell is on the screen, what a sector code shows, how
// a cell is drawn lit, dark or protected, the view's clock and the row-24 indicators.
#pragma once
#include <cstdint>

#include "core/GameState.h"
#include "screens/Looks.h"

// Screen cell of sector (x, y): column 2x + 1, row 15 + y.
constexpr int SectorColumn(int x) {
  return 2 * x + 1;
}
constexpr int SectorRow(int y) {
  return 15 + y;
}
constexpr bool InsideQuadrant(int x, int y) {
  return x >= 1 && x <= 8 && y >= 1 && y <= 8;
}

// Three rules for "the view is dark", different on purpose: each is the game's own for its
// drawing, so none is to be made to match another.
// The whole view: dark while "Lumière" has any damage or in economy mode.
bool SectorViewDark(const GameState& g);
// A blast's single-cell redraws: the lighting holds out for two months of damage.
bool BlastCellsDark(const GameState& g);
// The Life Consume's blink: only the lighting counts, economy mode leaves the cell lit.
bool BlinkCellDark(const GameState& g);

// The character a SectorCode is drawn with; under MégaShield the dark view shows the plain ship.
uint8_t SectorGlyph(const GameState& g, uint8_t code, bool dark);
uint8_t KipickSectorCode(const KipickSlot& k);
uint8_t KipickGlyph(const GameState& g, const KipickSlot& k);

// The background of the view, light grey when lit and black when dark.
int ViewBackground(const GameState& g);
// The colours of a cell, lit or dark.
void SetCellColours(GameState& g, bool dark);
// The colours of a blast's single-cell redraws.
void SetBlastColours(GameState& g);

// Writes a glyph at the screen cell of sector (x, y) in the current colours.
void WriteAtSector(GameState& g, int x, int y, uint8_t glyph);
// The glyph at sector (x, y) in the given colours; the colours stay set.
void DrawAtSector(GameState& g, int x, int y, uint8_t glyph, Look look);
// A space in the view's background colour, so the cell vanishes into the view.
void BlankInView(GameState& g, int x, int y);
// The glyph of code at the cursor; the protected Endurci stands out in yellow, the foreground
// going back to restoreFg after.
void WriteSectorCode(GameState& g, uint8_t code, bool dark, int restoreFg);
// The Endurci at sector (x, y), in yellow under its MégaShield, the foreground going back to
// restoreFg after.
void DrawEndurciAt(GameState& g, int x, int y, int restoreFg);
// A blast's redraw of what sector (x, y) holds; outside the quadrant nothing is drawn.
void RedrawCell(GameState& g, int x, int y);
// Ten flashes of glyph, yellow on cyan, each followed by the cell's redraw.
void FlashCell(GameState& g, int x, int y, uint8_t glyph);
// The five flashes that open a torpedo's strike: the struck glyph and the torpedo in turn, on
// brown; the two flights colour them their own ways.
void FlashTorpedoStrike(GameState& g, int x, int y, uint8_t glyph, int glyphFg, int torpedoFg);
// A torpedo's shooter as it fires, before the first step.
void ShowShooter(GameState& g, int x, int y, uint8_t glyph);
// One step of a torpedo's flight from sector (fromX, fromY) to (x, y), the shooter lit beside it.
void DrawTorpedoStep(GameState& g, int fromX, int fromY, int x, int y, int shooterX, int shooterY,
                     uint8_t shooterGlyph);
// What a cell shows once a strike or a shot is over: the glyph lit, then plain colours.
void DrawSettled(GameState& g, int x, int y, uint8_t glyph);

// The row-24 indicators of the two weapons that recharge: green when ready, red while charging.
enum class Indicator { kBomb, kLifeConsume };
void DrawIndicator(GameState& g, Indicator which, bool ready);

void DrawSectorView(GameState& g);
