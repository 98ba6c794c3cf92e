/*
 * Flies the ship through prepared galaxies and checks where it ends, how many passes of time went
 * by and what the flight cost. MoveGame places the ship, MoveShip moves it by mode, steps and
 * compass angle, and the tests then compare the position, Date, the energy and the sector grid.
 * Mode 0 flies cell by cell; mode 1 makes a run of four steps and then jumps by whole quadrants.
 * Crossing an edge goes through ChangeQuadrant's wrapping and meeting a base through ConsumeBase's
 * refill, and both are also tested on their own.
 */
#include "ship/Movement.h"

#include <gtest/gtest.h>

#include <string>

#include "screens/Layout.h"
#include "support/QuadrantGame.h"
#include "support/TestGame.h"

namespace {

struct Place {
  int qx, qy, x, y;
  bool operator==(const Place&) const = default;
};

// Lets a failed comparison of two Places print readable coordinates instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Place& p) {
  return os << "quadrant (" << p.qx << "," << p.qy << ") sector (" << p.x << "," << p.y << ")";
}

// An empty galaxy with the Endurci at p; every pass of a move shows as one tenth on Date.
struct MoveGame : TestGame {
  // The grid cell must carry the ship's code as well as SectX and SectY its position, since the
  // tests count ship cells to find one left behind.
  explicit MoveGame(Place p) {
    MakeQuiet(g);
    g.QuadX = static_cast<uint8_t>(p.qx);
    g.QuadY = static_cast<uint8_t>(p.qy);
    g.SectX = static_cast<uint8_t>(p.x);
    g.SectY = static_cast<uint8_t>(p.y);
    g.ShieldEnergy = 1000;
    g.SectorGrid[p.x][p.y] = g.ShipCode;
  }
  Place Where() const { return {g.QuadX, g.QuadY, g.SectX, g.SectY}; }
  // Counts both codes of the ship, 5 plain and 6 under MegaShield, so that a leftover of either
  // kind shows up.
  int ShipCells() const {
    int n = 0;
    for (int x = 1; x <= 8; ++x)
      for (int y = 1; y <= 8; ++y) n += g.SectorGrid[x][y] == 5 || g.SectorGrid[x][y] == 6;
    return n;
  }
  // The sum is compared because a pass can shift energy between shield and ship; such a shift
  // leaves the total alone, so a difference from 2000 is the cost of the move.
  int Energy() const { return g.ShieldEnergy + g.OtherEnergy; }
};

struct Move {
  const char* what;
  Place from;
  uint16_t mode, steps;
  double degrees;
  Place to;
  int passes;
  int cost;
};

// A flight is made of legs. The step that leaves the quadrant puts the ship on the opposite edge
// without a pass, and the steps left form a new leg, which moves at least one cell even when none
// are left. For 25 steps, capped at 10, from column 1: seven reach column 8, the eighth crosses to
// column 1 and two more reach column 3, so 7 + 2 = 9 passes.
TEST(MoveShip, ThroughEmptySpace) {
  // A jump costs 50 for each step asked for, not for each quadrant passed. Steps are lengths along
  // the angle, rounded to cells: at 315 degrees four steps cover 4 x 0.707 = 2.83 each way, so the
  // run goes from sector 5 to 2, and the jump of 4 goes from quadrant 2 to -1, which wraps to 9.
  for (const Move& c : {
           Move{"0 steps still moves one cell", {5, 5, 4, 4}, 0, 0, 90, {5, 5, 5, 4}, 1, 0},
           Move{"25 steps move 10", {5, 5, 1, 4}, 0, 25, 90, {6, 5, 3, 4}, 9, 0},
           Move{"65535 steps move 10", {5, 5, 1, 4}, 0, 65535, 90, {6, 5, 3, 4}, 9, 0},
           Move{"the crossing step brings no pass", {5, 5, 8, 4}, 0, 1, 90, {6, 5, 2, 4}, 1, 0},
           Move{"0 steps out of the top", {5, 5, 1, 1}, 0, 0, 0, {5, 4, 1, 7}, 1, 0},
           Move{"three legs", {5, 5, 1, 1}, 0, 9, 0, {5, 3, 1, 7}, 8, 0},
           Move{"sideways progress lost at the edge", {5, 5, 8, 4}, 0, 2, 45, {6, 5, 2, 3}, 1, 0},
           Move{"through a corner", {5, 5, 8, 1}, 0, 0, 45, {6, 4, 2, 7}, 1, 0},
           Move{"left edge of the galaxy", {1, 5, 1, 4}, 0, 1, 270, {10, 5, 7, 4}, 1, 0},
           Move{"bottom edge of the galaxy", {3, 10, 4, 8}, 0, 1, 180, {3, 1, 4, 2}, 1, 0},
           Move{"jump of 3 wraps 12 to 2", {9, 5, 2, 4}, 1, 3, 90, {2, 5, 6, 4}, 4, 150},
           Move{"jump after crossing on the run", {5, 5, 7, 4}, 1, 2, 90, {8, 5, 3, 4}, 3, 100},
           Move{"jump of 0 stays", {5, 5, 2, 4}, 1, 0, 90, {5, 5, 6, 4}, 4, 0},
           Move{"jump up and left", {2, 2, 5, 5}, 1, 4, 315, {9, 9, 2, 2}, 4, 200},
       }) {
    MoveGame t(c.from);
    MoveShip(t.g, c.mode, c.steps, c.degrees);
    EXPECT_EQ(t.Where(), c.to) << c.what;
    EXPECT_EQ(t.g.Date, c.passes) << c.what;
    EXPECT_EQ(t.Energy(), 2000 - c.cost) << c.what;
    EXPECT_EQ(t.g.SectorGrid[c.to.x][c.to.y], 5) << c.what;
    EXPECT_EQ(t.ShipCells(), 1) << c.what;
    EXPECT_TRUE(t.g.TurnUsed && t.g.RedrawWanted) << c.what;
  }
}

TEST(MoveShip, CrossingMarksEveryQuadrantEnteredAndAJumpTheOneLeft) {
  MoveGame t({5, 5, 8, 1});
  MoveShip(t.g, 0, 0, 45);  // the corner sets up (6, 5) and then (6, 4)
  EXPECT_EQ(t.g.ChartMemory[6][5], 1);
  EXPECT_EQ(t.g.ChartMemory[6][4], 1);
  EXPECT_EQ(t.g.ChartMemory[5][5], 0);

  // The run from column 2 to 6 stays inside (9, 5), so the quadrant changes by the jump alone, and
  // the arrival is not yet marked.
  MoveGame jump({9, 5, 2, 4});
  MoveShip(jump.g, 1, 3, 90);
  EXPECT_EQ(jump.g.ChartMemory[9][5], 1);
  EXPECT_EQ(jump.g.ChartMemory[2][5], 0);
}

// The blocked step still brings a pass: with a star at column 4 the ship moves to 3 in the first
// pass and is stopped in the second. An obstacle met on the run also cancels the jump and its
// cost, as the last case shows.
TEST(MoveShip, StopsInTheCellBeforeAnObstacle) {
  struct Case {
    const char* what;
    uint8_t content;
    int at;  // column of the obstacle on row 4, the ship starting at (2, 4) heading right
    uint16_t mode;
    Place to;
    int passes, cost;
  };
  for (const Case& c :
       {Case{"star", 1, 4, 0, {5, 5, 3, 4}, 2, 0}, Case{"Kipick", 100, 4, 0, {5, 5, 3, 4}, 2, 0},
        Case{"KipickDur shakes the ship", 150, 4, 0, {5, 5, 3, 4}, 2, 200},
        Case{"star next to the ship", 1, 3, 0, {5, 5, 2, 4}, 1, 0},
        Case{"star on the run before a jump", 1, 5, 1, {5, 5, 4, 4}, 3, 0}}) {
    MoveGame t({5, 5, 2, 4});
    t.g.SectorGrid[c.at][4] = c.content;
    MoveShip(t.g, c.mode, 5, 90);
    EXPECT_EQ(t.Where(), c.to) << c.what;
    EXPECT_EQ(t.g.Date, c.passes) << c.what;
    EXPECT_EQ(t.Energy(), 2000 - c.cost) << c.what;
    EXPECT_EQ(t.g.SectorGrid[c.at][4], c.content) << c.what;
    EXPECT_EQ(t.g.SectorGrid[c.to.x][c.to.y], 5) << c.what;
    EXPECT_EQ(t.ShipCells(), 1) << c.what;
    if (c.cost > 0) {
      // The ship stops at the shock, so no pass comes after it: the lines show the energies left.
      EXPECT_EQ(t.Text(11), "Bouclier contre Choc");
      EXPECT_EQ(t.Text(12), "Endurci bouclier à " + std::to_string(t.g.ShieldEnergy));
      EXPECT_EQ(t.Text(13), "Endurci energie à " + std::to_string(t.g.OtherEnergy));
    }
  }
}

TEST(MoveShip, ABaseRefuelsAndTheShipFliesOnWithoutPasses) {
  for (uint16_t mode : {0, 1}) {
    MoveGame t({5, 5, 2, 4});
    SetQuadrant(t.g, 5, 5, 0, 1, 0);
    t.g.BasesLeft = 3;
    t.g.SectorGrid[4][4] = 10;
    t.g.OtherEnergy = 100;
    t.g.Torpedoes = 0;
    t.g.DeviceDamage.fill(9);
    MoveShip(t.g, mode, 5, 90);
    // Mode 0 flies its five steps from column 2 to 7; mode 1 ends after the four steps of the run,
    // at 6.
    Place to = mode == 0 ? Place{5, 5, 7, 4} : Place{5, 5, 6, 4};  // no jump after a base
    EXPECT_EQ(t.Where(), to) << mode;
    EXPECT_EQ(t.g.Date, 2) << mode;
    EXPECT_EQ(t.g.SectorGrid[4][4], 0) << mode;
    EXPECT_EQ(t.g.BasesLeft, 2) << mode;
    EXPECT_EQ(GetQuadrant(t.g, 5, 5).bases, 0) << mode;
    EXPECT_EQ(t.g.Torpedoes, t.g.settings.MaxTorpille) << mode;
    EXPECT_EQ(t.Energy(), t.g.settings.MaxEnergy) << mode;
    EXPECT_EQ(t.ShipCells(), 1) << mode;
    // Devices 1 to 10 repaired; the others went on counting down for the two passes.
    for (int device = 0; device < 26; ++device)
      EXPECT_EQ(t.g.DeviceDamage[device], device >= 1 && device <= 10 ? 0 : 7) << device;
    EXPECT_EQ(t.Pending(), "Plein d'énergie achevé") << mode;
  }
}

TEST(MoveShip, TheAnimationLeavesTheShipOnItsLastCell) {
  // MegaShieldOn is the one thing that differs between the two flights, so the other glyph and
  // colour come from it.
  for (uint8_t shield : {0, 1}) {
    MoveGame t({5, 5, 2, 4});
    t.g.MegaShieldOn = shield;
    t.g.MegaShieldTurns = 10;
    MoveShip(t.g, 0, 2, 90);
    EXPECT_EQ(t.At(SectorColumn(2), SectorRow(4)), (Cell{' ', 0, 7, false}));
    EXPECT_EQ(t.At(SectorColumn(3), SectorRow(4)), (Cell{' ', 0, 7, false}));
    Cell ship = shield ? Cell{t.g.settings.Code_EndurciProtection, 14, 7, false}
                       : Cell{t.g.settings.Code_Endurci, 0, 7, false};
    EXPECT_EQ(t.At(SectorColumn(4), SectorRow(4)), ship);
    EXPECT_EQ(t.g.MegaShieldTurns, shield ? 9 : 8);  // a move under MegaShield gives one back
  }
}

// The MegaShield running out in flight must not leave a second Endurci on the cell it left.
TEST(MoveShip, MegaShieldEndingInFlightLeavesOneShip) {
  MoveGame t({5, 5, 2, 4});
  t.g.MegaShieldOn = 1;
  t.g.MegaShieldTurns = 1;
  // The constructor has already written the plain ship to the grid, so the code and the cell must
  // both be changed to 6 to start as a shielded ship.
  t.g.ShipCode = 6;
  t.g.SectorGrid[2][4] = 6;
  MoveShip(t.g, 0, 3, 90);
  EXPECT_EQ(t.g.MegaShieldOn, 0);
  EXPECT_EQ(t.g.SectorGrid[2][4], 0);
  EXPECT_EQ(t.g.SectorGrid[5][4], 5);
  EXPECT_EQ(t.ShipCells(), 1);
}

TEST(MoveCommand, TypedModeAsksModeStepsAndDirectionThenMoves) {
  MoveGame t({5, 5, 4, 4});
  t.g.settings.Commande_Affichage = 1;
  // One answer each for mode, steps and direction, in that order. Zero steps at angle 0 still move
  // the ship one cell up, from row 4 to 3.
  for (const char* answer : {"0", "0", "0"}) t.script.TypeLine(answer);
  MoveCommand(t.g);
  EXPECT_EQ(t.Text(11), "Nombre de case ? 0");
  EXPECT_EQ(t.Text(12), "Direction ? 0");
  EXPECT_EQ(t.Where(), (Place{5, 5, 4, 3}));
  EXPECT_EQ(t.g.Date, 1);
}

TEST(ChangeQuadrant, WrapsEachCoordinateOnItsOwn) {
  struct Case {
    uint8_t qx, qy, wantX, wantY;
  };
  // 11 becomes 1 and 0 becomes 10, while 10 itself is valid and must stay.
  for (Case c : {Case{11, 0, 1, 10}, Case{0, 11, 10, 1}, Case{10, 1, 10, 1}, Case{4, 7, 4, 7}}) {
    TestGame t;
    t.g.QuadX = c.qx;
    t.g.QuadY = c.qy;
    t.g.SectX = t.g.SectY = 1;
    ChangeQuadrant(t.g);
    EXPECT_EQ(t.g.QuadX, c.wantX) << int{c.qx} << "," << int{c.qy};
    EXPECT_EQ(t.g.QuadY, c.wantY) << int{c.qx} << "," << int{c.qy};
  }
}

TEST(ConsumeBase, RefillsRepairsOneToTenAndUsesTheBaseUp) {
  struct Case {
    uint8_t rate;
    uint16_t maxEnergy;
    int16_t wantShield, wantOther;
    uint8_t basesHere, wantBasesHere;
  };
  // The shield gets ShieldRate percent of MaxEnergy and the ship the rest. 10% of 40000 is 4000,
  // and the remaining 36000 is held at 32767, the largest value a signed 16-bit field can take.
  for (Case c : {Case{25, 6002, 1501, 4501, 2, 1},       // 1500.5 rounds away from zero
                 Case{50, 6000, 3000, 3000, 0, 0},       // the count does not go below 0
                 Case{10, 40000, 4000, 32767, 1, 0}}) {  // a tuned maximum must not wrap
    TestGame t;
    MakeQuiet(t.g);
    t.g.QuadX = 3;
    t.g.QuadY = 0;  // stands for 10
    SetQuadrant(t.g, 3, 10, 4, c.basesHere, 7);
    t.g.ShieldRate = c.rate;
    t.g.settings.MaxEnergy = c.maxEnergy;
    t.g.BasesLeft = 5;
    t.g.SectorGrid[6][2] = 10;
    t.g.DeviceDamage.fill(9);
    ConsumeBase(t.g, 6, 2, 0);
    EXPECT_EQ(t.g.ShieldEnergy, c.wantShield) << int{c.rate};
    EXPECT_EQ(t.g.OtherEnergy, c.wantOther) << int{c.rate};
    EXPECT_EQ(t.g.Torpedoes, 12);
    // The galaxy's count goes down even in the case where the quadrant's own count was already 0.
    EXPECT_EQ(t.g.BasesLeft, 4);
    QuadrantCounts here = GetQuadrant(t.g, 3, 10);
    // Kipicks and stars are set to nonzero values to show that taking a base away leaves the
    // quadrant's other counts intact.
    EXPECT_EQ(here.kipicks, 4);
    EXPECT_EQ(here.bases, c.wantBasesHere);
    EXPECT_EQ(here.stars, 7);
    EXPECT_EQ(t.g.SectorGrid[6][2], 0);
    for (int device = 0; device < 26; ++device)
      EXPECT_EQ(t.g.DeviceDamage[device], device >= 1 && device <= 10 ? 0 : 9) << device;
  }
}

}  // namespace
