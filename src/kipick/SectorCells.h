// Drawing single cells of the sector view for the Kipicks' actions.
#pragma once
#include <cstdint>

#include "console/Palette.h"
#include "core/GameState.h"

namespace kipick {

int ViewBackground(const GameState& g);
// The glyph at sector (x, y) in the given colours; the colours stay set.
void DrawAt(GameState& g, int x, int y, uint8_t glyph, int fg, int bg);
// A space in the view's background colour, so the cell vanishes into the view.
void BlankInView(GameState& g, int x, int y);
uint8_t KipickGlyph(const GameState& g, const KipickSlot& k);
uint8_t KipickSectorCode(const KipickSlot& k);
void LightGreyOnBlack(GameState& g);

}  // namespace kipick
