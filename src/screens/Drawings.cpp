#include "screens/Drawings.h"

#include <cstddef>

namespace {

// Glyphs below this code are never redefined: they are the font's own letters and frames.
constexpr uint8_t kFirstDrawnCode = 219;

struct AppliedDrawing {
  DrawingIndex drawing;
  uint8_t Settings::*code;
};
// In this order, so that of two settings with the same code the later drawing wins. The
// KipickDur and the shielded Endurci come last: a player who draws them expects to see them,
// and the seven older pictures keep their precedence among themselves.
constexpr AppliedDrawing kAppliedDrawings[] = {
    {kTorpedoDrawing, &Settings::CodeTorpille},
    {kStarDrawing, &Settings::Code_Etoile},
    {kKipickDrawing, &Settings::Code_Kipick},
    {kBaseDrawing, &Settings::Code_Base},
    {kEndurciDrawing, &Settings::Code_Endurci},
    {kExplosionDrawing, &Settings::Code_Explosion},
    {kBombDrawing, &Settings::Code_Bombe},
    {kKipickDurDrawing, &Settings::Code_KipickDur},
    {kEndurciProtectionDrawing, &Settings::Code_EndurciProtection},
};

}  // namespace

void ApplyDrawings(GameState& g) {
  for (const AppliedDrawing& a : kAppliedDrawings)
    DrawingToGlyph(g, g.settings.*a.code, g.drawings[a.drawing]);
}

void DrawingToGlyph(GameState& g, uint8_t code, const Drawing& drawing) {
  if (code < kFirstDrawnCode) return;
  // The ink is whatever character the star is drawn with.
  const char ink = static_cast<char>(g.settings.Code_Etoile);
  Glyph glyph{};
  for (std::size_t r = 0; r < glyph.size(); ++r) {
    const std::string& row = drawing[r];
    for (std::size_t c = 0; c < 8 && c < row.size(); ++c)
      if (row[c] == ink) glyph[r] |= 0x80 >> c;
  }
  g.con.DefineGlyph(code, glyph);
}
