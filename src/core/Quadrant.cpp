#include "core/Quadrant.h"

namespace {

// Puts `count` objects on free cells of columns and rows 1 to 7, drawing x then y until a cell is
// free; onPlaced gets the cell and the object's number from 1.
template <class OnPlaced>
void PlaceObjects(GameState& g, uint8_t count, OnPlaced onPlaced) {
  for (uint8_t placed = 0; placed < count;) {
    uint8_t x = static_cast<uint8_t>(g.Random(7) + 1);
    uint8_t y = static_cast<uint8_t>(g.Random(7) + 1);
    if (g.SectorGrid[x][y] != kEmpty) continue;
    ++placed;
    onPlaced(x, y, placed);
  }
}

void PlaceKipick(GameState& g, uint8_t x, uint8_t y, uint8_t i) {
  const Settings& s = g.settings;
  KipickSlot& slot = g.KipickTable[i];
  slot.X = x;
  slot.Y = y;
  // The first (entry - 1) Kipicks of the quadrant are KipickDur, unless they are switched off.
  bool ordinary = i >= g.KipickDurGrid[g.QuadX][g.QuadY] || s.Existe_Kipick_Dur == 1;
  if (ordinary) {
    slot.Energy = s.MaxKipickEnergy;
    slot.Torpedoes = static_cast<uint8_t>(s.MaxKipickTorpille);
    slot.Shield = static_cast<uint16_t>(g.Random(s.MaxKipickBouclier));
    slot.Kind = kKindKipick;
    g.SectorGrid[x][y] = kKipick;
  } else {
    slot.Energy = s.MaxKipickDurEnergy;
    slot.Torpedoes = static_cast<uint8_t>(s.MaxKipickTorpille);
    slot.Shield = static_cast<uint16_t>(g.Random(s.MaxKipickDurBouclier));
    slot.Kind = kKindKipickDur;
    g.SectorGrid[x][y] = kKipickDur;
  }
}

}  // namespace

void EnterQuadrant(GameState& g) {
  g.KipickTable = {};
  g.SectorGrid = {};
  g.SectorGrid[g.SectX][g.SectY] = g.ShipCode;
  QuadrantCounts q = GetQuadrant(g, g.QuadX, g.QuadY);
  PlaceObjects(g, q.stars, [&](uint8_t x, uint8_t y, uint8_t) { g.SectorGrid[x][y] = kStar; });
  PlaceObjects(g, q.bases, [&](uint8_t x, uint8_t y, uint8_t) { g.SectorGrid[x][y] = kBase; });
  PlaceObjects(g, q.kipicks, [&](uint8_t x, uint8_t y, uint8_t i) { PlaceKipick(g, x, y, i); });
}

void RemoveStar(GameState& g, int x, int y) {
  g.SectorGrid[x][y] = kEmpty;
  QuadrantCounts q = GetQuadrant(g, g.QuadX, g.QuadY);
  SetQuadrant(g, g.QuadX, g.QuadY, q.kipicks, q.bases, static_cast<uint8_t>(q.stars - 1));
}
