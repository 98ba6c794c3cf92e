/*
 * Drops the bomb from a chosen sector of an 8 by 8 quadrant and reads its path back from the blank
 * cells it leaves on the screen. The first tests call DropAtomicBomb with a direction, the last
 * ones go through AtomicBombCommand with scripted arrow keys. A drop uses the turn and starts the
 * recharge, and while that runs the command refuses to drop again.
 */
#include "ship/AtomicBomb.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "console/ScanCodes.h"
#include "screens/Layout.h"
#include "support/QuadrantGame.h"

namespace {

using Sectors = std::set<std::pair<int, int>>;

// The sectors the bomb left blank in the lit view.
Sectors Crossed(const QuadrantGame& b) {
  // Black on light grey is the blank of the lit view. Sectors that were not drawn hold a different
  // cell, so they stay out of the set; in the dark view this would find nothing.
  Sectors s;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y)
      if (b.Sector(x, y) == Cell{' ', 0, 7, false}) s.insert({x, y});
  return s;
}

// The countdown is held to a range, 15 to 34 with both ends included, not to one value.
void ExpectDropped(const QuadrantGame& b) {
  EXPECT_EQ(b.g.BombCharging, 1);
  EXPECT_GE(b.g.BombCountdown, 15);
  EXPECT_LE(b.g.BombCountdown, 34);
  EXPECT_EQ(b.g.TurnUsed, 1);
}

TEST(AtomicBomb, CrossesToTheEdgeOfTheQuadrant) {
  struct Case {
    int sx, dx, dy;
    Sectors path;
  };
  // A dy of -1 goes up the screen: from (3,5) the path leaves at (7,1), because y runs out before
  // x does. From column 8 nothing is crossed, yet it still counts as a drop.
  for (const Case& c :
       {Case{3, 1, 0, {{4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}}}, Case{3, -1, 0, {{2, 5}, {1, 5}}},
        Case{8, 1, 0, {}}, Case{3, 1, -1, {{4, 4}, {5, 3}, {6, 2}, {7, 1}}}}) {
    QuadrantGame b(c.sx, 5);
    DropAtomicBomb(b.g, c.dx, c.dy);
    EXPECT_EQ(Crossed(b), c.path) << c.sx << " " << c.dx << "," << c.dy;
    ExpectDropped(b);
  }
}

TEST(AtomicBomb, DestroysEverythingOnItsPath) {
  QuadrantGame b(1, 5);
  b.Star(2, 5);
  b.Base(3, 5);
  b.Base(4, 5);
  int kipick = b.Kipick(5, 5, 800, 65535);
  // 65534 is the highest energy the bomb destroys, and a full shield of 65535 does not help.
  int dur = b.Kipick(6, 5, 65534, 65535, 1);
  b.Star(7, 7);
  DropAtomicBomb(b.g, 1, 0);
  for (int x = 2; x <= 8; ++x) EXPECT_EQ(b.g.SectorGrid[x][5], kEmpty) << x;
  EXPECT_EQ(b.g.KipickTable[kipick].X, 0);
  EXPECT_EQ(b.g.KipickTable[dur].X, 0);
  EXPECT_EQ(b.g.KipicksLeft, 48);
  EXPECT_EQ(b.g.KipickDurGrid[5][5], 1);
  EXPECT_EQ(b.Counts().stars, 1);
  EXPECT_EQ(b.g.SectorGrid[7][7], kStar);
  EXPECT_EQ(Crossed(b).size(), 7u);
  ExpectDropped(b);
}

TEST(AtomicBomb, AKipickOfFullEnergyLivesThroughAndKeepsItsSector) {
  QuadrantGame b(1, 5);
  // One unit more than the bomb can destroy, and the largest value 16 bits hold.
  int slot = b.Kipick(4, 5, 65535, 10);
  DropAtomicBomb(b.g, 1, 0);
  EXPECT_EQ(b.g.KipickTable[slot].X, 4);
  EXPECT_EQ(b.g.SectorGrid[4][5], kKipick);
  EXPECT_EQ(b.Sector(4, 5).ch, 'K');
  EXPECT_EQ(b.Sector(8, 5), (Cell{' ', 0, 7, false}));  // the bomb flew on
}

TEST(AtomicBomb, ThePathIsWipedInTheViewsColours) {
  struct Case {
    uint16_t lumiere;
    uint8_t alert;
    Cell blank;
  };
  // One month of damage to kLumiere, or alert level 4, turns the blank from black on light grey to
  // light grey on black.
  for (Case c : {Case{0, 2, {' ', 0, 7, false}}, Case{1, 2, {' ', 7, 0, false}},
                 Case{0, 4, {' ', 7, 0, false}}}) {
    QuadrantGame b(7, 5);
    b.g.DeviceDamage[kLumiere] = c.lumiere;
    b.g.AlertLevel = c.alert;
    // A background that fits neither view, so the right colours must come from the drop itself.
    b.con.SetBackground(3);
    b.con.MoveCursor(SectorColumn(8), SectorRow(5));
    b.con.WriteChar('#');  // so the blank is seen to be written
    DropAtomicBomb(b.g, 1, 0);
    EXPECT_EQ(b.Sector(8, 5), c.blank) << c.lumiere << "/" << int(c.alert);
  }
}

TEST(AtomicBombCommand, PointedWithTheArrows) {
  struct Case {
    const char* keys;
    std::function<void(ScriptFrontend&)> press;
    Sectors path;  // empty: no drop
  };
  const Sectors right = {{4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}};
  // Right launches the bomb, and Up held at that moment tilts the path into a diagonal. Up
  // released without another arrow, or Enter, gives up the drop.
  for (const Case& c :
       std::vector<Case>{{"Right", [](ScriptFrontend& s) { s.Tap(scan::kRight); }, right},
                         {"Enter", [](ScriptFrontend& s) { s.Tap(scan::kEnter, 13); }, {}},
                         {"Up held, then Right",
                          [](ScriptFrontend& s) {
                            s.PressAt(0, scan::kUp);
                            s.PressAt(600, scan::kRight);
                          },
                          {{4, 4}, {5, 3}, {6, 2}, {7, 1}}},
                         {"Up held, then released",
                          [](ScriptFrontend& s) {
                            s.PressAt(0, scan::kUp);
                            s.ReleaseAt(600, scan::kUp);
                          },
                          {}}}) {
    QuadrantGame b(3, 5);
    c.press(b.script);
    AtomicBombCommand(b.g);
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(Crossed(b), c.path);
    // The flag is compared with a bool: 1 when a path is expected, 0 when not.
    EXPECT_EQ(b.g.BombCharging, !c.path.empty());
    EXPECT_EQ(b.g.TurnUsed, !c.path.empty());
  }
}

TEST(AtomicBombCommand, NotReadyWhileRecharging) {
  QuadrantGame b(3, 5);
  // No key is scripted, so a command that asked for a direction would run out of input.
  b.g.BombCharging = 1;
  b.g.BombCountdown = 9;
  AtomicBombCommand(b.g);  // waits for no key
  EXPECT_EQ(b.g.BombCountdown, 9);
  EXPECT_EQ(b.g.TurnUsed, 0);
  EXPECT_EQ(b.Pending(), "Not Ready");
}

}  // namespace
