#include "ship/Radar.h"

#include "ship/CommandGuard.h"

namespace {
// The galaxy wraps round for the radar: 0 is column or row 10, and 11 is 1.
uint8_t Wrap(int c) {
  return static_cast<uint8_t>(c == 0 ? 10 : c == 11 ? 1 : c);
}
}  // namespace

void RadarCommand(GameState& g) {
  if (!CommandGuard(g, 3)) return;
  g.OtherEnergy = static_cast<int16_t>(g.OtherEnergy - 20);
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) g.ChartMemory[Wrap(g.QuadX + dx)][Wrap(g.QuadY + dy)] = 1;
  // Information only: the prompt comes back in the same turn, after a redraw of the chart.
  g.TurnUsed = 0;
  g.RedrawWanted = 1;
}
