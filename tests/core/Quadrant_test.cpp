/*
 * Enters quadrant (3, 4) with chosen contents and inspects what EnterQuadrant leaves in SectorGrid
 * and KipickTable. QuadrantWith has to run first, because it sets the ship's position, the
 * quadrant's counts and its KipickDurGrid entry, which the call under test then turns into objects
 * on the grid. One test uses the default dice to check kinds and energies; the others repeat over
 * many seeds, since placement and shields are drawn at random.
 */
#include "core/Quadrant.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/TestGame.h"

namespace {

// Quadrant (3, 4) with the given contents and the Endurci at (sx, sy).
void QuadrantWith(TestGame& t, uint8_t kipicks, uint8_t bases, uint8_t stars, uint16_t dur,
                  uint8_t sx = 8, uint8_t sy = 8) {
  t.g.QuadX = 3;
  t.g.QuadY = 4;
  t.g.SectX = sx;
  t.g.SectY = sy;
  t.g.ShipCode = 5;
  SetQuadrant(t.g, 3, 4, kipicks, bases, stars);
  t.g.KipickDurGrid[3][4] = dur;
}

TEST(EnterQuadrant, TheFirstKipicksAreKipickDur) {
  struct Case {
    const char* what;
    uint8_t kipicks;
    uint16_t dur;
    uint8_t off;
    int wantDur;
  };
  // The grid entry is one more than the number of KipickDur: entry 3 gives 2, entry 1 gives none,
  // and entry 9 is held to the 5 Kipicks present. A nonzero Existe_Kipick_Dur switches them off,
  // whatever the entry says.
  const Case cases[] = {
      {"entry 3 of 5", 5, 3, 0, 2},
      {"an entry above the Kipicks present", 5, 9, 0, 5},
      {"KipickDur switched off", 5, 9, 1, 0},
      {"a lone Kipick", 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    TestGame t;
    QuadrantWith(t, c.kipicks, 2, 3, c.dur);
    t.g.settings.Existe_Kipick_Dur = c.off;
    EnterQuadrant(t.g);
    for (int i = 1; i <= 10; ++i) {
      const KipickSlot& s = t.g.KipickTable[i];
      if (i > c.kipicks) {
        EXPECT_EQ(s.X, 0) << c.what << " slot " << i;
        continue;
      }
      bool dur = i <= c.wantDur;
      ASSERT_NE(s.X, 0) << c.what << " slot " << i;
      EXPECT_EQ(s.Kind, dur ? 1 : 0) << c.what << " slot " << i;
      EXPECT_EQ(t.g.SectorGrid[s.X][s.Y], dur ? 150 : 100) << c.what << " slot " << i;
      EXPECT_EQ(s.Energy, dur ? 1500 : 800) << c.what << " slot " << i;
      EXPECT_EQ(s.Torpedoes, 5) << c.what;
      EXPECT_LT(s.Shield, dur ? 1000 : 500) << c.what;
    }
  }
}

TEST(EnterQuadrant, ObjectsStayInTheFirstSevenRowsAndColumnsAndOffTheShip) {
  struct Case {
    uint8_t sx, sy, shipCode;
  };
  // The 27 objects must share the 49 sectors of rows and columns 1 to 7, less the ship's own when
  // it stands there, as at (4, 4). At (8, 8) the ship takes none of them.
  for (Case c : {Case{4, 4, 5}, Case{8, 8, 5}, Case{1, 7, 6}}) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      TestGame t;
      t.g.random.Seed(seed);
      QuadrantWith(t, 9, 9, 9, 1, c.sx, c.sy);
      t.g.ShipCode = c.shipCode;
      t.g.SectorGrid[8][1] = kStar;  // left from the quadrant before
      t.g.KipickTable[10].X = 3;
      EnterQuadrant(t.g);
      int stars = 0, bases = 0, kipicks = 0;
      for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 8; ++y) {
          uint8_t cell = t.g.SectorGrid[x][y];
          if (x == c.sx && y == c.sy) {
            EXPECT_EQ(cell, c.shipCode);
            continue;
          }
          if (x == 8 || y == 8) {
            EXPECT_EQ(cell, kEmpty) << x << "," << y;
          }
          stars += cell == kStar;
          bases += cell == kBase;
          kipicks += cell == kKipick;
        }
      EXPECT_EQ(stars, 9);
      EXPECT_EQ(bases, 9);
      EXPECT_EQ(kipicks, 9);
      EXPECT_EQ(t.g.KipickTable[10].X, 0);
    }
  }
}

TEST(EnterQuadrant, ShieldsAreDrawnBelowTheirBounds) {
  // Indexed by Kind. Entry 3 makes two of the four Kipicks KipickDur, so 30 seeds give 60 shields
  // of each kind, enough to meet the top value, one below the bound.
  int highest[2] = {-1, -1};
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    TestGame t;
    t.g.random.Seed(seed);
    t.g.settings.MaxKipickBouclier = 3;
    t.g.settings.MaxKipickDurBouclier = 2;
    QuadrantWith(t, 4, 0, 1, 3);
    EnterQuadrant(t.g);
    for (int i = 1; i <= 4; ++i) {
      const KipickSlot& s = t.g.KipickTable[i];
      highest[s.Kind] = std::max<int>(highest[s.Kind], s.Shield);
    }
  }
  EXPECT_EQ(highest[0], 2);
  EXPECT_EQ(highest[1], 1);
}

}  // namespace
