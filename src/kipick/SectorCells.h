// Drawing single cells of the sector view for the Kipicks' actions.
#pragma once
#include <cstdint>

#include "core/GameState.h"

namespace kipick {

enum Colour : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kLightBlue = 9,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14
};

// The lights are out ("Lumière" damaged) or the ship saves energy: the view is black.
bool ViewIsDark(const GameState& g);
int ViewBackground(const GameState& g);
// The glyph at sector (x, y) in the given colours; the colours stay set.
void DrawAt(GameState& g, int x, int y, uint8_t glyph, int fg, int bg);
// A space in the view's background colour, so the cell vanishes into the view.
void BlankInView(GameState& g, int x, int y);
uint8_t KipickGlyph(const GameState& g, const KipickSlot& k);
uint8_t KipickSectorCode(const KipickSlot& k);
void LightGreyOnBlack(GameState& g);

}  // namespace kipick
