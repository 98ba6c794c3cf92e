/*
 * Checks a Kipick's torpedo from the choice of its angle to what it does to the cell it strikes.
 * The angle is either aimed or random, and FireKipickTorpedo then moves the torpedo in steps of
 * length 1, rounding each position to a cell, until it hits something or leaves the grid. Passing
 * the angle in by hand keeps the flight tests free of the aiming draws. The flight is observed
 * through the screen's present callback, and the outcome through the sector grid, the quadrant
 * counts and the message rows.
 */
#include "kipick/KipickTorpedo.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "console/Text.h"
#include "support/QuadrantGame.h"

namespace {

constexpr double kPi = std::numbers::pi;
using Cells = std::vector<std::pair<int, int>>;

TEST(KipickTorpedo, AimedAngleAndItsAnnouncementAsAnUnsignedWord) {
  struct Case {
    int x, y, sx, sy;
    double angle;
    uint16_t shown;
  };
  // The angle is the arctangent of the x difference over the y difference, here -7 / 1 for 8-1 at
  // 1-2. With equal y there is nothing to divide by, and a fixed angle is used: 3 pi / 2 when the
  // target's x is larger, pi / 2 when it is smaller. The announcement rounds the radians, so 3 pi
  // / 2 = 4.71 is shown as 5.
  for (Case c : {Case{2, 2, 5, 5, kPi / 4, 1}, Case{2, 5, 6, 5, 3 * kPi / 2, 5},
                 Case{5, 5, 2, 5, kPi / 2, 2}, Case{6, 2, 2, 6, -kPi / 4, 65535},
                 Case{8, 1, 1, 2, std::atan(-7.0), 65535}, Case{4, 3, 4, 8, 0, 0}}) {
    double a = AimedTorpedoAngle(c.x, c.y, c.sx, c.sy);
    EXPECT_DOUBLE_EQ(a, c.angle) << c.x << "-" << c.y << " at " << c.sx << "-" << c.sy;
    EXPECT_EQ(AnnouncedTorpedoAngle(a), c.shown) << c.x << "-" << c.y;
  }
  // Random shots span 270 to 629 degrees; halves go away from zero.
  EXPECT_EQ(AnnouncedTorpedoAngle(270 * kPi / 180), 5);
  EXPECT_EQ(AnnouncedTorpedoAngle(629 * kPi / 180), 11);
  // A negative angle wraps round in the 16-bit word: -1.5 rounds to -2, and 65536 - 2 is 65534.
  EXPECT_EQ(AnnouncedTorpedoAngle(-1.5), 65534);
  EXPECT_EQ(AnnouncedTorpedoAngle(2.5), 3);
}

TEST(KipickTorpedo, OneShotInFiveIsAimed) {
  QuadrantGame t(8, 8);
  t.Endurci(5, 5);
  KipickSlot& k = t.KipickIn(1, 2, 2);
  for (int n = 0; n < 100; ++n) {
    RandomSource ahead = t.g.random;
    // The random angle is drawn first even when the shot turns out to be aimed. Swapping the two
    // draws, or skipping the first for an aimed shot, would change which shots aim.
    double random = (ahead(360) + 270) * kPi / 180;
    bool aims = ahead(5) == 3;
    double a = DrawTorpedoAngle(t.g, k);
    EXPECT_DOUBLE_EQ(a, aims ? kPi / 4 : random);
  }
}

// Where the torpedo was drawn, green on red, at each of its pauses.
Cells Flight(QuadrantGame& t, int slot, double a) {
  Cells seen;
  // A cell is noted once per pause, so a torpedo that stays in the same cell for two steps appears
  // twice in the list.
  t.front.onPresent = [&](const Screen&) {
    for (int x = 1; x <= 8; ++x)
      for (int y = 1; y <= 8; ++y)
        if (t.Sector(x, y) == Cell{t.g.settings.CodeTorpille, 2, 4, false}) seen.push_back({x, y});
  };
  FireKipickTorpedo(t.g, slot, a);
  // The callback holds a reference to the local list, so it must be removed before the function
  // returns; a later pause would otherwise write to a list that is gone.
  t.front.onPresent = nullptr;
  return seen;
}

TEST(KipickTorpedo, FlightIsDrawnStepByStep) {
  struct Case {
    int x, y, sx, sy;
    Cells path;
  };
  // At pi / 4 each step adds 0.707 to both coordinates: from 2-2 the torpedo is at 2.71, 3.41,
  // 4.12 and 4.83, which round to 3, 3, 4 and 5. From 6-2 at -pi / 4 it passes 6.71-1.29 and
  // 7.41-0.59, both cell 7-1, and the third step has y below 0.5 and is off the grid.
  for (const Case& c :
       {Case{2, 2, 5, 5, {{3, 3}, {3, 3}, {4, 4}, {5, 5}}},
        Case{2, 5, 6, 5, {{2, 4}, {2, 3}, {2, 2}, {2, 1}}}, Case{6, 2, 2, 6, {{7, 1}, {7, 1}}}}) {
    QuadrantGame t(8, 8);
    t.Endurci(c.sx, c.sy);
    t.KipickIn(1, c.x, c.y, 800, 0, 0, 3);
    EXPECT_EQ(Flight(t, 1, AimedTorpedoAngle(c.x, c.y, c.sx, c.sy)), c.path) << c.x << "-" << c.y;
    EXPECT_EQ(t.Sector(c.x, c.y), (Cell{t.g.settings.Code_Kipick, 0, 7, false}));
    // Only the first path ends on the ship, which must be drawn again there; the other two run off
    // the grid, and their last cell must be blank.
    bool struck = c.path.back() == std::pair{c.sx, c.sy};
    EXPECT_EQ(t.Sector(c.path.back().first, c.path.back().second).ch,
              struck ? t.g.settings.Code_Endurci : ' ');
  }
}

TEST(KipickTorpedo, TrailIsLightGreyAndTheLastCellTakesTheViewsBackground) {
  for (bool dark : {false, true}) {
    QuadrantGame t(8, 8);
    if (dark) t.Dark();
    t.KipickIn(1, 2, 5, 800, 0, 0, 1);
    Flight(t, 1, 3 * kPi / 2);  // straight up to (2, 1), then off the grid
    for (int y = 2; y <= 4; ++y) EXPECT_EQ(t.Sector(2, y), (Cell{' ', 0, 7, false})) << y;
    EXPECT_EQ(t.Sector(2, 1).bg, dark ? 0 : 7);
    EXPECT_EQ(t.Sector(2, 1).ch, ' ');
    EXPECT_EQ(t.g.KipickTable[1].Torpedoes, 0);
  }
}

// From (2, 4) straight right: whatever waits at (4, 4) is struck, and a torpedo is gone.
struct Struck {
  // Must be declared before the shooter: members are built in this order, and the shooter's
  // reference points into this game's table.
  QuadrantGame t{8, 8};
  KipickSlot& shooter;
  explicit Struck(const std::function<void(QuadrantGame&)>& put)
      : shooter(t.KipickIn(1, 2, 4, 800, 0, 0, 3)) {
    // Set after the shooter is placed, because placing a Kipick raises the quadrant's count; the
    // quadrant now holds 1 Kipick, 1 base and 3 stars. The obstacle comes last, so that a second
    // Kipick adds to these counts.
    SetQuadrant(t.g, 5, 5, 1, 1, 3);
    put(t);
  }
  void Fire() { FireKipickTorpedo(t.g, 1, 0); }
};

TEST(KipickTorpedo, StruckCellIsDrawnBackAndOneTorpedoIsGoneWhateverItHit) {
  struct Case {
    const char* what;
    std::function<void(QuadrantGame&)> put;
    uint8_t Settings::*glyph;  // null: the cell is left blank
    uint8_t bg;
  };
  // Stars and bases vanish and leave a blank. The ships and Kipicks listed here get their own
  // glyph back, even where the shield gives way or the MégaShield stops the hit.
  const Case cases[] = {
      {"star", [](QuadrantGame& t) { t.g.SectorGrid[4][4] = kStar; }, nullptr, 7},
      {"base", [](QuadrantGame& t) { t.g.SectorGrid[4][4] = kBase; }, nullptr, 7},
      {"Endurci", [](QuadrantGame& t) { t.Endurci(4, 4); }, &Settings::Code_Endurci, 7},
      {"Endurci, shield short",
       [](QuadrantGame& t) {
         t.g.ShieldEnergy = 499;
         t.Endurci(4, 4);
       },
       &Settings::Code_Endurci, 7},
      {"MégaShield",
       [](QuadrantGame& t) {
         t.Endurci(4, 4);
         t.MegaShield();
       },
       &Settings::Code_EndurciProtection, 6},
      {"KipickDur", [](QuadrantGame& t) { t.KipickIn(2, 4, 4, 1500, 900, 1); },
       &Settings::Code_KipickDur, 7},
      {"Kipick", [](QuadrantGame& t) { t.KipickIn(2, 4, 4, 800, 200); }, &Settings::Code_Kipick, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Struck s(c.put);
    s.Fire();
    uint8_t glyph = c.glyph ? s.t.g.settings.*c.glyph : uint8_t{' '};
    EXPECT_EQ(s.t.Sector(4, 4), (Cell{glyph, 0, c.bg, false}));
    // The cell before the hit is light grey on light grey, unlike the trail of a shot that leaves
    // the grid, whose foreground is 0.
    EXPECT_EQ(s.t.Sector(3, 4), (Cell{' ', 7, 7, false}));  // where it came from
    EXPECT_EQ(s.shooter.Torpedoes, 2);
    EXPECT_EQ(s.t.Sector(2, 4), (Cell{s.t.g.settings.Code_Kipick, 0, 7, false}));
  }
}

TEST(KipickTorpedo, StarIsDestroyed) {
  Struck s([](QuadrantGame& t) { t.g.SectorGrid[4][4] = kStar; });
  s.Fire();
  EXPECT_EQ(s.t.Text(13), Centred("Kipick en 2-4 tire en 0"));
  EXPECT_EQ(s.t.con.At(9, 13).fg, 2);
  EXPECT_EQ(s.t.g.SectorGrid[4][4], kEmpty);
  QuadrantCounts q = GetQuadrant(s.t.g, 5, 5);
  EXPECT_EQ(q.stars, 2);
  EXPECT_EQ(q.bases, 1);
  EXPECT_EQ(q.kipicks, 1);
}

TEST(KipickTorpedo, ABaseStruckRefuelsTheEndurciWhereverItIs) {
  Struck s([](QuadrantGame& t) {
    t.g.SectorGrid[4][4] = kBase;
    // Each value is set away from its refuelled state, so the checks below show that the struck
    // base did the work. The ship has not been placed next to the base.
    t.g.BasesLeft = 3;
    t.g.ShieldRate = 50;
    t.g.Torpedoes = 2;
    t.g.DeviceDamage[5] = 4;
  });
  s.Fire();
  EXPECT_EQ(s.t.g.SectorGrid[4][4], kEmpty);
  EXPECT_EQ(s.t.g.BasesLeft, 2);
  EXPECT_EQ(GetQuadrant(s.t.g, 5, 5).bases, 0);
  EXPECT_EQ(s.t.g.Torpedoes, s.t.g.settings.MaxTorpille);
  EXPECT_EQ(s.t.g.ShieldEnergy, 3000);
  EXPECT_EQ(s.t.g.OtherEnergy, 3000);
  EXPECT_EQ(s.t.g.DeviceDamage[5], 0);
  EXPECT_EQ(s.t.Pending(), "Plein d'énergie achevé");
}

TEST(KipickTorpedo, EndurciShieldTakesTheFiveHundredWhenItCan) {
  Struck s([](QuadrantGame& t) {
    // The boundary case: a hit costs 500, and a shield of exactly 500 pays it in full and ends at
    // 0.
    t.g.ShieldEnergy = 500;
    t.Endurci(4, 4);
  });
  s.Fire();
  EXPECT_EQ(s.t.g.ShieldEnergy, 0);
  EXPECT_EQ(s.t.g.OtherEnergy, 3000);
  // The quadrant's coordinates, not the Kipick's.
  EXPECT_EQ(s.t.Text(11), "Kipick en (5-5) tire avec  torpille");
  EXPECT_EQ(s.t.ColourOf(11, "tire avec "_cp), 1);
  EXPECT_EQ(s.t.ColourOf(11, " torpille"_cp), 9);
  EXPECT_EQ(s.t.Text(12), "Endurci bouclier à 0");
  EXPECT_EQ(s.t.Text(13), "Endurci energie à 3000");
}

TEST(KipickTorpedo, EndurciShieldTooWeakIsBreached) {
  Struck s([](QuadrantGame& t) {
    t.g.ShieldEnergy = 499;
    t.Endurci(4, 4);
  });
  // The angle is given, so the flight draws nothing and the breach's device, 2 to 10, is the first
  // draw. The laser has two draws before it.
  RandomSource ahead = s.t.g.random;
  const int k = static_cast<int>(ahead(9)) + 2;
  s.Fire();
  EXPECT_EQ(s.t.Text(11), "Kipick en (5-5) sectors tire, Sir");
  EXPECT_EQ(s.t.ColourOf(11, ") sectors "_cp), 7);
  EXPECT_EQ(s.t.ColourOf(11, "tire"_cp), 4);
  EXPECT_EQ(s.t.ColourOf(11, ", Sir"_cp), 7);
  // An excess of 1 adds no month.
  EXPECT_EQ(s.t.Text(12), s.t.SmallBreachLine(k));
}

TEST(KipickTorpedo, MegaShieldAndKipickDurAreUnharmed) {
  Struck shielded([](QuadrantGame& t) {
    // Far less than the 500 of a hit, so an unchanged value shows that the MégaShield stops the
    // torpedo before the shield is asked.
    t.g.ShieldEnergy = 100;
    t.Endurci(4, 4);
    t.MegaShield();
  });
  shielded.Fire();
  EXPECT_EQ(shielded.t.g.ShieldEnergy, 100);
  EXPECT_EQ(shielded.t.g.OtherEnergy, 3000);
  EXPECT_EQ(shielded.t.Row(11), std::string(40, ' '));

  Struck dur([](QuadrantGame& t) { t.KipickIn(2, 4, 4, 1500, 900, 1); });
  dur.Fire();
  EXPECT_EQ(dur.t.g.KipickTable[2], (KipickSlot{4, 4, 0, 1500, 900, 1}));
  EXPECT_EQ(dur.t.g.SectorGrid[4][4], kKipickDur);
}

TEST(KipickTorpedo, KipickDurStruckInTheDarkIsDrawnLightGreyOnBlack) {
  QuadrantGame t(8, 8);
  t.Dark();
  t.KipickIn(1, 2, 4, 800, 0, 0, 1);
  t.KipickIn(2, 4, 4, 1500, 900, 1);
  FireKipickTorpedo(t.g, 1, 0);
  EXPECT_EQ(t.Sector(4, 4), (Cell{t.g.settings.Code_KipickDur, 7, 0, false}));
  EXPECT_EQ(t.Sector(3, 4), (Cell{' ', 0, 0, false}));
}

}  // namespace
