/*
 * Both functions leave the game state unchanged, whatever drawing they get.
 */
#include "config/Drawings.h"

void ApplyDrawings(GameState&) { }
void DrawingToGlyph(GameState&, uint8_t, const Drawing&) { }
