/*
 * Checks which quadrants a radar scan marks in ChartMemory, what it costs and that it leaves the
 * turn unused. Each test places the ship, runs RadarCommand and compares the marks that Seen
 * collects.
 */
#include "ship/Radar.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "support/TestGame.h"

namespace {

using Quadrant = std::pair<int, int>;

std::set<Quadrant> Seen(const GameState& g) {
  std::set<Quadrant> seen;
  // Starts at 0 although quadrants count from 1, so that a mark written without wrapping to 10 is
  // collected too and fails the comparison.
  for (int x = 0; x <= 10; ++x)
    for (int y = 0; y <= 10; ++y)
      if (g.ChartMemory[x][y]) seen.insert({x, y});
  return seen;
}

TEST(Radar, MarksTheNineQuadrantsAroundTheShipWrappingAtTheEdges) {
  struct Case {
    Quadrant at;
    std::set<Quadrant> want;
  };
  const Case cases[] = {
      {{1, 1}, {{10, 10}, {10, 1}, {10, 2}, {1, 10}, {1, 1}, {1, 2}, {2, 10}, {2, 1}, {2, 2}}},
      {{10, 10}, {{9, 9}, {9, 10}, {9, 1}, {10, 9}, {10, 10}, {10, 1}, {1, 9}, {1, 10}, {1, 1}}},
      {{5, 7}, {{4, 6}, {4, 7}, {4, 8}, {5, 6}, {5, 7}, {5, 8}, {6, 6}, {6, 7}, {6, 8}}},
  };
  for (const Case& c : cases) {
    TestGame t;
    t.g.QuadX = static_cast<uint8_t>(c.at.first);
    t.g.QuadY = static_cast<uint8_t>(c.at.second);
    t.g.OtherEnergy = 1000;
    t.g.TurnUsed = 1;
    RadarCommand(t.g);
    EXPECT_EQ(Seen(t.g), c.want) << c.at.first << "," << c.at.second;
    EXPECT_EQ(t.g.OtherEnergy, 980);
    EXPECT_EQ(t.g.TurnUsed, 0);  // the prompt comes back in the same turn
    EXPECT_EQ(t.g.RedrawWanted, 1);
  }
}

TEST(Radar, CostsTwentyEachScan) {
  TestGame t;
  t.g.QuadX = 3;
  t.g.QuadY = 3;
  // Exactly the price of one scan: it is accepted and leaves 0.
  t.g.OtherEnergy = 20;
  RadarCommand(t.g);
  EXPECT_EQ(t.g.OtherEnergy, 0);
  auto once = Seen(t.g);

  t.g.OtherEnergy = 100;
  RadarCommand(t.g);
  RadarCommand(t.g);
  // 100 - 2 x 20: a scan that finds nothing new to mark is still paid for.
  EXPECT_EQ(t.g.OtherEnergy, 60);
  EXPECT_EQ(Seen(t.g), once);
}

}  // namespace
