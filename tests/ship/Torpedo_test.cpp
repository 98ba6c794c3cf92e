#include "ship/Torpedo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "program/ProgramFlow.h"
#include "support/QuadrantGame.h"

namespace {

using Sectors = std::vector<std::pair<int, int>>;

double Theta(double degrees) {
  return (degrees + 270) * std::numbers::pi / 180;
}

TEST(Torpedo, FliesAlongTheCompassAngle) {
  struct Case {
    int sx, sy;
    double angle;
    Sectors path;
  };
  const Sectors up = {{4, 7}, {4, 6}, {4, 5}, {4, 4}, {4, 3}, {4, 2}, {4, 1}};
  const Sectors left = {{4, 4}, {3, 4}, {2, 4}, {1, 4}};
  for (const Case& c : {Case{4, 8, 0, up}, Case{4, 8, 360, up}, Case{4, 1, 0, {}},
                        Case{1, 3, 90, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}}},
                        Case{1, 8, 45, {{2, 7}, {3, 6}, {4, 5}, {5, 4}, {6, 3}, {7, 2}, {8, 1}}},
                        Case{4, 4, 180, {{4, 5}, {4, 6}, {4, 7}, {4, 8}}}, Case{5, 4, -90, left},
                        Case{5, 4, 270, left}}) {
    QuadrantGame b(c.sx, c.sy);
    FireTorpedo(b.g, c.angle);
    SCOPED_TRACE(testing::Message() << c.angle << " from " << c.sx << "," << c.sy);
    // The path is wiped behind the torpedo; its last glyph stays where it left the quadrant.
    std::set<std::pair<int, int>> expected(c.path.begin(), c.path.end()), drawn;
    for (int x = 1; x <= 8; ++x)
      for (int y = 1; y <= 8; ++y)
        if ((x != c.sx || y != c.sy) && b.Sector(x, y) != Cell{}) drawn.insert({x, y});
    EXPECT_EQ(drawn, expected);
    const Cell torpedo{220, 2, 4, false}, wiped{' ', 0, 7, false};
    for (auto [x, y] : c.path)
      EXPECT_EQ(b.Sector(x, y), std::pair(x, y) == c.path.back() ? torpedo : wiped) << x << y;
    EXPECT_EQ(b.Sector(c.sx, c.sy), (Cell{'E', 0, 7, false}));
    EXPECT_EQ(b.g.Torpedoes, 9);
    EXPECT_EQ(b.g.TurnUsed, 1);
    EXPECT_EQ(b.g.RedrawWanted, 1);
    EXPECT_EQ(b.Pending(), "Torpedo Out");
  }
}

TEST(Torpedo, AnglesAbove360FireNothing) {
  for (double angle : {360.5, 1e9, std::numeric_limits<double>::quiet_NaN(),
                       -std::numeric_limits<double>::infinity()}) {
    QuadrantGame b(4, 8);
    uint64_t before = b.con.Version();
    FireTorpedo(b.g, angle);
    EXPECT_EQ(b.con.Version(), before) << angle;
    EXPECT_EQ(b.g.Torpedoes, 10) << angle;
    EXPECT_EQ(b.g.TurnUsed, 0) << angle;
  }
}

TEST(Torpedo, StopsAtWhatItMeets) {
  struct Case {
    const char* what;
    void (*place)(QuadrantGame&);
    uint8_t after;
  };
  for (const Case& c :
       {Case{"star", [](QuadrantGame& b) { b.Star(4, 3); }, kEmpty},
        Case{"strong Kipick", [](QuadrantGame& b) { b.Kipick(4, 3, 600, 100); }, kKipick},
        Case{"weak Kipick", [](QuadrantGame& b) { b.Kipick(4, 3, 499, 1000); }, kEmpty},
        Case{"base", [](QuadrantGame& b) { b.Base(4, 3); }, kEmpty}}) {
    QuadrantGame b(1, 3);
    c.place(b);
    FireTorpedo(b.g, 90);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(b.Sector(5, 3).bg, 0);  // never reached: no glyph, no wiped path
    EXPECT_EQ(b.g.SectorGrid[4][3], c.after);
    // A base refills the racks before the torpedo that met it is taken off.
    EXPECT_EQ(b.g.Torpedoes, c.what == std::string("base") ? b.g.settings.MaxTorpille - 1 : 9);
    EXPECT_EQ(b.g.TurnUsed, 1);
  }
  QuadrantGame b(1, 3);
  b.Star(4, 3);
  b.Star(6, 6);
  FireTorpedo(b.g, 90);
  EXPECT_EQ(b.Counts().stars, 1);
  EXPECT_EQ(b.Sector(4, 3), (Cell{' ', 0, 7, false}));
}

TEST(Torpedo, TheStrongKipickSurvivesResplit) {
  QuadrantGame b(1, 3);
  int slot = b.Kipick(4, 3, 600, 100);
  FireTorpedo(b.g, 90);
  EXPECT_EQ(b.g.KipickTable[slot].Energy, 140);
  EXPECT_EQ(b.g.KipickTable[slot].Shield, 60);
  EXPECT_EQ(b.Text(11), "Kipick en (4-3) sectors endommagé");
  EXPECT_EQ(b.Text(12), "Kipick à 140");
}

TEST(Torpedo, OneKipickDurInFiveReflectsIt) {
  for (bool reflects : {true, false}) {
    QuadrantGame b(1, 3);
    int slot = b.Kipick(4, 3, 1500, 500, 1);
    b.SeedWhere([&](RandomSource& r) { return (r(5) == 1) == reflects; });
    TorpedoStop stop = EndurciTorpedoFlight(b.g, Theta(90));
    const KipickSlot& k = b.g.KipickTable[slot];
    SCOPED_TRACE(reflects);
    EXPECT_EQ(stop.x, reflects ? 1 : 4);
    EXPECT_EQ(stop.y, 3);
    EXPECT_EQ(k.Energy, reflects ? 1500 : 1050);
    EXPECT_EQ(k.Shield, reflects ? 500 : 450);
    EXPECT_EQ(b.g.ShieldEnergy, reflects ? 2500 : 3000);
    EXPECT_EQ(b.Text(11),
              reflects ? "Bouclier contre Miror Torpedo" : "KipickDur en (4-3) sectors endommagé");
    EXPECT_EQ(b.Text(12), reflects ? "Endurci bouclier à 2500" : "KipickDur à 1050");
  }
}

TEST(Torpedo, AKipickDurItDestroysThrowsItsDebris) {
  QuadrantGame b(1, 1);
  int slot = b.Kipick(3, 1, 100, 0, 1);
  b.Star(3, 5);
  b.Kipick(8, 8, 800, 0);
  b.SeedWhere([](RandomSource& r) { return r(5) != 1; });
  FireTorpedo(b.g, 90);
  EXPECT_EQ(b.g.KipickTable[slot].X, 0);
  EXPECT_EQ(b.g.KipickDurGrid[5][5], 1);
  EXPECT_EQ(b.g.SectorGrid[3][5], kEmpty);
  EXPECT_EQ(b.Counts().stars, 0);
  EXPECT_EQ(b.g.Torpedoes, 9);
}

// From the Endurci on one arm of the cross, a torpedo destroys the KipickDur at its centre.
struct DebrisShot {
  const char* what;
  int dx, dy;    // the KipickDur
  int sx, sy;    // the Endurci
  double angle;  // its shot at the KipickDur, three sectors away
  int bx, by;    // a base four sectors along another arm
  int reach;     // steps of the cross
};
const DebrisShot kDebrisShots[] = {
    {"central sector", 4, 5, 1, 5, 90, 4, 1, 4},
    {"corner", 1, 1, 1, 4, 0, 5, 1, 8},
};

struct DebrisBattle : QuadrantGame {
  explicit DebrisBattle(const DebrisShot& c) : QuadrantGame(c.sx, c.sy) {
    Kipick(c.dx, c.dy, 100, 0, 1);
    Kipick(8, 8, 800, 0);  // not the galaxy's last
    SeedWhere([](RandomSource& r) { return r(5) != 1; });
  }
};

TEST(Torpedo, AKipickDurDestroyedThrowsDebrisFourSectorsFromTheCentreAndEightOtherwise) {
  for (const DebrisShot& c : kDebrisShots) {
    SCOPED_TRACE(c.what);
    DebrisBattle b(c);
    b.g.MegaShieldOn = 1;  // the debris spare the ship, so only the cross takes time
    b.g.ShipCode = kEndurciProtected;
    b.g.SectorGrid[c.sx][c.sy] = kEndurciProtected;
    int64_t start = b.script.Now();
    FireTorpedo(b.g, c.angle);
    // Before the cross: the aim's pause, three steps of flight, the five flashes and the report.
    int64_t cross = b.script.Now() - start - (200 + 3 * 200 + 5 * 200 + 500);
    EXPECT_GE(cross, c.reach * 200);  // each step a pause of 20 and a retrace
    EXPECT_LT(cross, c.reach * 216);
    EXPECT_EQ(b.g.ShieldEnergy, 3000);
  }
}

TEST(Torpedo, TheDebrisDestroyStarsAndBasesOnTheArmsAndStrikeTheEndurci) {
  for (const DebrisShot& c : kDebrisShots) {
    SCOPED_TRACE(c.what);
    DebrisBattle b(c);
    // Stars at the far ends of the right and lower arms, one off the cross.
    b.Star(8, c.dy);
    b.Star(c.dx, 8);
    b.Star(6, 3);
    b.Base(c.bx, c.by);
    b.g.Torpedoes = 3;
    FireTorpedo(b.g, c.angle);
    EXPECT_EQ(b.g.SectorGrid[8][c.dy], kEmpty);
    EXPECT_EQ(b.g.SectorGrid[c.dx][8], kEmpty);
    EXPECT_EQ(b.g.SectorGrid[6][3], kStar);
    EXPECT_EQ(b.Counts().stars, 1);
    EXPECT_EQ(b.Counts().bases, 0);
    EXPECT_EQ(b.g.BasesLeft, 9);
    EXPECT_EQ(b.g.Torpedoes, b.g.settings.MaxTorpille - 1);  // the base refilled the racks
    EXPECT_EQ(b.Pending(), "Plein d'énergie achevé");
    // The ship, three sectors along its arm, was struck before the base four sectors out.
    EXPECT_EQ(b.Text(11), "Bouclier contre débris");
    EXPECT_EQ(b.Text(12), "Endurci bouclier à 2500");
    EXPECT_EQ(b.Text(13), "Endurci energie à 3000");
  }
}

TEST(TorpedoCommand, TheGalaxysLastKipickDurBlownUpWinsAtTheEndOfTheTurn) {
  QuadrantGame b(1, 3);
  b.g.settings.Commande_Affichage = 1;
  b.g.settings.Asteroide = 0;
  b.g.KipicksLeft = 1;
  b.g.BombCharging = 1;
  b.g.BombCountdown = 1;
  b.Kipick(4, 3, 100, 0, 1);
  b.Star(4, 7);
  b.SeedWhere([](RandomSource& r) { return r(5) != 1; });
  b.script.TypeLine("5");
  b.script.TypeLine("90");
  b.script.Type("ab");  // for the victory screen
  CommandChain(b.g);
  // The command ran to its end, blast included; the pass ran its events, then the balance won.
  EXPECT_EQ(b.g.SectorGrid[4][7], kEmpty);
  EXPECT_EQ(b.g.Torpedoes, 9);
  EXPECT_EQ(b.g.TurnUsed, 1);
  EXPECT_EQ(b.g.Date, 1);
  EXPECT_EQ(b.g.BombCharging, 0);
  EXPECT_EQ(b.Pending(), "Atomic Bomb Ready");
  EXPECT_EQ(b.g.GameOver, 1);
  ExpectVictoryShownOnce(b.con);
}

TEST(TorpedoCommand, ABaseMetRefillsTheRacksBeforeTheTorpedoIsTakenOff) {
  QuadrantGame b(1, 3);
  b.Base(4, 3);
  b.g.Torpedoes = 3;
  b.g.ShieldRate = 50;
  b.g.OtherEnergy = 100;
  b.script.TypeLine("90");
  TorpedoCommand(b.g);
  EXPECT_EQ(b.g.Torpedoes, b.g.settings.MaxTorpille - 1);
  EXPECT_EQ(b.g.ShieldEnergy, 3000);
  EXPECT_EQ(b.g.OtherEnergy, 3000);
  EXPECT_EQ(b.g.BasesLeft, 9);
  EXPECT_EQ(b.g.SectorGrid[4][3], kEmpty);
  EXPECT_EQ(b.Pending(), "Plein d'énergie achevé");  // in place of "* * * No Kipick here * * *"
  EXPECT_EQ(b.g.TurnUsed, 1);
}

TEST(TorpedoCommand, NoTorpedoLeft) {
  QuadrantGame b;
  b.Kipick(3, 4, 800, 0);
  b.g.Torpedoes = 0;
  TorpedoCommand(b.g);
  EXPECT_EQ(b.g.TurnUsed, 0);
  EXPECT_EQ(b.g.Torpedoes, 0);
  EXPECT_EQ(b.Pending(), "Sorry Sir. There is no torpedo available");
}

TEST(TorpedoCommand, FiresEvenWithNoKipickHere) {
  QuadrantGame b(4, 1);
  b.script.TypeLine("0");
  TorpedoCommand(b.g);
  EXPECT_EQ(b.Text(12), "  < < < < Torpedo Service > > > >");
  EXPECT_EQ(b.At(3, 12).fg, 2);
  EXPECT_EQ(b.Text(13), "Angle de visée ? 0");
  EXPECT_EQ(b.At(1, 13).fg, 7);
  EXPECT_EQ(b.g.Torpedoes, 9);
  EXPECT_EQ(b.g.TurnUsed, 1);
  EXPECT_EQ(b.Pending(), "Torpedo Out");  // in place of "* * * No Kipick here * * *"
}

}  // namespace
