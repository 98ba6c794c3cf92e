// The configuration file's drawings turned into glyphs of the console font.
#pragma once
#include "core/GameState.h"

void ApplyDrawings(GameState& g);
void DrawingToGlyph(GameState& g, uint8_t code, const Drawing& drawing);
