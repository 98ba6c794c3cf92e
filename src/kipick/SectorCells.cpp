/*
 * Draws single cells of the sector view on the game's console, and picks a Kipick's glyph and
 * sector code from its Kind.
 */
#include "kipick/SectorCells.h"

#include "screens/Layout.h"

namespace kipick {

int ViewBackground(const GameState& g) {
  return SectorViewDark(g) ? kBlack : kLightGrey;
}

void DrawAt(GameState& g, int x, int y, uint8_t glyph, int fg, int bg) {
  g.con.MoveCursor(SectorColumn(x), SectorRow(y));
  g.con.SetForeground(fg);
  g.con.SetBackground(bg);
  g.con.WriteChar(glyph);
}

void BlankInView(GameState& g, int x, int y) {
  int bg = ViewBackground(g);
  DrawAt(g, x, y, ' ', bg, bg);
}

// Kind 1 is the Dur variant here and in KipickSectorCode, any other value the plain one; change
// both together.
uint8_t KipickGlyph(const GameState& g, const KipickSlot& k) {
  return k.Kind == 1 ? g.settings.Code_KipickDur : g.settings.Code_Kipick;
}

uint8_t KipickSectorCode(const KipickSlot& k) {
  return k.Kind == 1 ? kKipickDur : kKipick;
}

void LightGreyOnBlack(GameState& g) {
  g.con.SetForeground(kLightGrey);
  g.con.SetBackground(kBlack);
}

}  // namespace kipick
