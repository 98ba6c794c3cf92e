/*
 * Puts the console's colours back to light grey on black.
 */
#include "kipick/SectorCells.h"

#include "console/Palette.h"

namespace kipick {

void LightGreyOnBlack(GameState& g) {
  g.con.SetForeground(kLightGrey);
  g.con.SetBackground(kBlack);
}

}  // namespace kipick
