/*
 * Tests a GameState for consistency and turns what it finds into text. Each check takes the state
 * by const reference and returns an empty string when its rule holds, or a sentence with the
 * offending values. BrokenInvariant runs the checks in a fixed order and stops at the first
 * sentence, so a later check may rely on what the earlier ones established. DescribeState makes no
 * judgement and must cope with a state that has just failed. Galaxy, sector and slot indexes all
 * count from 1.
 */
#include "GameInvariants.h"

#include <string>

namespace {

bool InRange(int v, int lo, int hi) {
  return v >= lo && v <= hi;
}

std::string At(int x, int y) {
  return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// A slot with X 0 is free, so its Y is not looked at. A live slot needs both coordinates within 1
// to 8, because the next check uses them directly as grid indexes.
std::string PositionsOutOfRange(const GameState& g) {
  if (!InRange(g.QuadX, 1, 10) || !InRange(g.QuadY, 1, 10))
    return "the Endurci's quadrant " + At(g.QuadX, g.QuadY) + " is off the galaxy";
  if (!InRange(g.SectX, 1, 8) || !InRange(g.SectY, 1, 8))
    return "the Endurci's sector " + At(g.SectX, g.SectY) + " is off the quadrant";
  for (int i = 1; i <= 10; ++i) {
    const KipickSlot& k = g.KipickTable[i];
    if (k.X != 0 && (!InRange(k.X, 1, 8) || !InRange(k.Y, 1, 8)))
      return "Kipick slot " + std::to_string(i) + " stands at " + At(k.X, k.Y);
  }
  return {};
}

// Kind 1 alone selects kKipickDur; every other value is taken as an ordinary Kipick.
uint8_t KipickCode(const KipickSlot& k) {
  return k.Kind == 1 ? kKipickDur : kKipick;
}

// Proves a one-to-one match between live slots and Kipick cells in two steps: each live slot must
// stand on a cell with its own code and share it with no other slot, then the totals must be
// equal.
std::string SectorGridAgreesWithKipicks(const GameState& g) {
  int live = 0;
  for (int i = 1; i <= 10; ++i) {
    const KipickSlot& k = g.KipickTable[i];
    if (k.X == 0) continue;
    ++live;
    uint8_t cell = g.SectorGrid[k.X][k.Y];
    if (cell != KipickCode(k))
      return "Kipick slot " + std::to_string(i) + " (kind " + std::to_string(k.Kind) + ") at " +
             At(k.X, k.Y) + " stands on a cell holding " + std::to_string(cell);
    // Comparing with the earlier slots only covers each pair once: slot 3 is held against 1 and 2.
    // Free slots need no skipping, as their X of 0 cannot equal a live X.
    for (int j = 1; j < i; ++j)
      if (g.KipickTable[j].X == k.X && g.KipickTable[j].Y == k.Y)
        return "Kipick slots " + std::to_string(j) + " and " + std::to_string(i) + " share " +
               At(k.X, k.Y);
  }
  int cells = 0;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y)
      if (g.SectorGrid[x][y] == kKipick || g.SectorGrid[x][y] == kKipickDur) ++cells;
  // Every live slot has its own matching cell by now, so a difference means a Kipick cell without
  // a slot: 4 cells for 3 live slots leaves one that no slot accounts for.
  if (cells != live)
    return std::to_string(cells) + " cells hold a Kipick for " + std::to_string(live) +
           " live slots";
  return {};
}

// The sector grid holds what the galaxy says of the current quadrant.
std::string QuadrantAgreesWithGalaxy(const GameState& g) {
  int live = 0, stars = 0, bases = 0;
  // Kipicks are counted from the table, not the grid; SectorGridAgreesWithKipicks has already run
  // and shown that both give the same number.
  for (int i = 1; i <= 10; ++i) live += g.KipickTable[i].X != 0;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y) {
      stars += g.SectorGrid[x][y] == kStar;
      bases += g.SectorGrid[x][y] == kBase;
    }
  QuadrantCounts q = GetQuadrant(g, g.QuadX, g.QuadY);
  if (live != q.kipicks || stars != q.stars || bases != q.bases)
    return "the quadrant shows " + std::to_string(live) + " Kipicks, " + std::to_string(bases) +
           " bases, " + std::to_string(stars) + " stars; the galaxy says " +
           std::to_string(q.kipicks) + ", " + std::to_string(q.bases) + ", " +
           std::to_string(q.stars);
  return {};
}

// The expected code is read from ShipCode, not fixed here, so a change of ShipCode must reach the
// grid cell before the next check.
std::string EndurciOnItsCell(const GameState& g) {
  uint8_t cell = g.SectorGrid[g.SectX][g.SectY];
  if (cell != g.ShipCode)
    return "the Endurci's cell " + At(g.SectX, g.SectY) + " holds " + std::to_string(cell) +
           " instead of ShipCode " + std::to_string(g.ShipCode);
  return {};
}

// Adds up all 100 quadrants and compares the sums with the running totals. A Kipick taken out of
// its quadrant without lowering KipicksLeft shows here as a difference of one.
std::string GalaxyCounts(const GameState& g) {
  int kipicks = 0, bases = 0;
  for (uint8_t x = 1; x <= 10; ++x)
    for (uint8_t y = 1; y <= 10; ++y) {
      QuadrantCounts q = GetQuadrant(g, x, y);
      if (q.kipicks > 9 || q.bases > 9 || q.stars > 9)
        return "quadrant " + At(x, y) + " holds " + std::to_string(q.kipicks) + " Kipicks, " +
               std::to_string(q.bases) + " bases, " + std::to_string(q.stars) + " stars";
      kipicks += q.kipicks;
      bases += q.bases;
    }
  if (kipicks != g.KipicksLeft)
    return "the galaxy holds " + std::to_string(kipicks) + " Kipicks, KipicksLeft is " +
           std::to_string(g.KipicksLeft);
  if (bases != g.BasesLeft)
    return "the galaxy holds " + std::to_string(bases) + " bases, BasesLeft is " +
           std::to_string(g.BasesLeft);
  return {};
}

}  // namespace

std::string BrokenInvariant(const GameState& g) {
  // Positions first: the other checks index the grids with them.
  for (auto check : {PositionsOutOfRange, SectorGridAgreesWithKipicks, EndurciOnItsCell,
                     GalaxyCounts, QuadrantAgreesWithGalaxy})
    if (std::string broken = check(g); !broken.empty()) return broken;
  return {};
}

// Also usable when the positions themselves are broken: they are printed as they are, and used for
// a lookup only after a range test.
std::string DescribeState(const GameState& g) {
  std::string s = "game " + std::to_string(g.gamesStarted) + ", date " + std::to_string(g.Date) +
                  ", quadrant " + At(g.QuadX, g.QuadY) + ", sector " + At(g.SectX, g.SectY) +
                  ", ShipCode " + std::to_string(g.ShipCode) + ", KipicksLeft " +
                  std::to_string(g.KipicksLeft) + ", BasesLeft " + std::to_string(g.BasesLeft);
  if (InRange(g.QuadX, 1, 10) && InRange(g.QuadY, 1, 10)) {
    QuadrantCounts q = GetQuadrant(g, g.QuadX, g.QuadY);
    s += ", this quadrant " + std::to_string(q.kipicks) + " Kipicks " + std::to_string(q.bases) +
         " bases " + std::to_string(q.stars) + " stars";
  }
  s += "\n";
  s += "sector grid (rows y = 1..8, columns x = 1..8):\n";
  // The grid is indexed x first, so y runs in the outer loop to print each y as one text row.
  for (int y = 1; y <= 8; ++y) {
    for (int x = 1; x <= 8; ++x) s += " " + std::to_string(g.SectorGrid[x][y]);
    s += "\n";
  }
  s += "Kipick table (X Y Torpedoes Energy Shield Kind):\n";
  for (int i = 1; i <= 10; ++i) {
    const KipickSlot& k = g.KipickTable[i];
    s += " " + std::to_string(i) + ": " + std::to_string(k.X) + " " + std::to_string(k.Y) + " " +
         std::to_string(k.Torpedoes) + " " + std::to_string(k.Energy) + " " +
         std::to_string(k.Shield) + " " + std::to_string(k.Kind) + "\n";
  }
  return s;
}
