// A quadrant to fight in, for the weapon tests: the Endurci at a chosen sector, Kipicks,
// stars and bases placed by hand, and the generator seeded to give the draws a test needs.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "TestGame.h"
#include "console/Cp437.h"
#include "core/GameState.h"
#include "screens/Messages.h"

struct Battle : TestGame {
  static constexpr uint8_t kQuad = 5;

  explicit Battle(int sx = 1, int sy = 1) {
    ResetForNewGame(g);
    g.QuadX = g.QuadY = kQuad;
    g.SectX = static_cast<uint8_t>(sx);
    g.SectY = static_cast<uint8_t>(sy);
    g.SectorGrid[sx][sy] = kEndurci;
    g.KipicksLeft = 50;  // far from the victory screen
    g.BasesLeft = 10;
    g.OtherEnergy = 3000;
    g.ShieldEnergy = 3000;
    g.Torpedoes = 10;
    g.KipickDurGrid[kQuad][kQuad] = 1;
  }

  // Returns the slot the Kipick took.
  int Kipick(int x, int y, uint16_t energy, uint16_t shield, uint8_t kind = 0) {
    int slot = 1;
    while (g.KipickTable[slot].X != 0) ++slot;
    g.KipickTable[slot] = {uint8_t(x), uint8_t(y), 5, energy, shield, kind};
    g.SectorGrid[x][y] = kind ? kKipickDur : kKipick;
    if (kind) ++g.KipickDurGrid[kQuad][kQuad];
    QuadrantCounts q = Counts();
    SetQuadrant(g, kQuad, kQuad, q.kipicks + 1, q.bases, q.stars);
    return slot;
  }
  void Star(int x, int y) {
    g.SectorGrid[x][y] = kStar;
    QuadrantCounts q = Counts();
    SetQuadrant(g, kQuad, kQuad, q.kipicks, q.bases, q.stars + 1);
  }
  void Base(int x, int y) {
    g.SectorGrid[x][y] = kBase;
    QuadrantCounts q = Counts();
    SetQuadrant(g, kQuad, kQuad, q.kipicks, q.bases + 1, q.stars);
  }

  QuadrantCounts Counts() const { return GetQuadrant(g, kQuad, kQuad); }
  const Cell& Sector(int x, int y) const { return At(2 * x + 1, 15 + y); }

  // Seeds the generator with the first seed whose draws satisfy pred(RandomSource&).
  template <class Pred>
  void SeedWhere(Pred pred) {
    for (uint64_t seed = 1; seed < 1000000; ++seed) {
      RandomSource r;
      r.Seed(seed);
      if (pred(r)) {
        g.random.Seed(seed);
        return;
      }
    }
    ADD_FAILURE() << "no seed gives the draws asked for";
  }
};
