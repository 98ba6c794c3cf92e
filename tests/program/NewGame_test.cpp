/*
 * Checks how a game begins: the briefing asks for the numbers of Kipicks and bases, the galaxy is
 * filled with them, the ship is refitted, and NewGame does it all on top of whatever an earlier
 * game left. Answers are queued in the TestGame's script before the call that reads them.
 * Afterwards the tests look at the screen, whose rows and columns count from 1, and at the game
 * state. The last tests compare whole galaxies to see when a game repeats.
 */
#include "program/NewGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "console/LanguageChoice.h"
#include "support/ScreenRows.h"
#include "support/TestGame.h"

namespace {

// The briefing on the 80-column screen, answering the two questions.
void RunBriefing(TestGame& t, std::string_view kipicks = "abc", std::string_view bases = "abc") {
  // The answers are read in the order they are queued, Kipicks first. The default "abc" is no
  // number and counts as 1, for tests that only look at the text.
  t.con.SetScreenMode(80);
  t.script.TypeLine(kipicks);
  t.script.TypeLine(bases);
  Briefing(t.g);
}

// The other rows are found by their distance from this one; RowStarting gives 0 when no row begins
// with the text.
constexpr std::string_view kBriefingFirst = "  On ne vous avait pas vu depuis longtemps.";

TEST(Briefing, AnAnswerOfZeroIsOne) {
  for (auto [answer, want] :
       std::vector<std::pair<uint8_t, uint8_t>>{{0, 1}, {1, 1}, {44, 44}, {255, 255}})
    EXPECT_EQ(CountFromAnswer(answer), want) << int{answer};
  TestGame t;
  // Two ways to an answer of zero: "abc" has no value, and 256 wraps to 0 in a byte. Both end up
  // as 1.
  RunBriefing(t, "abc", "256");
  EXPECT_EQ(t.g.KipicksLeft, 1);
  EXPECT_EQ(t.g.BasesLeft, 1);
}

TEST(Briefing, TypedAnswersAreTakenModulo256) {
  struct Case {
    std::string_view typed;
    uint8_t want;
  };
  // The wrap comes before the rule that zero is one: 300 - 256 = 44 stays 44, but 256 becomes 0
  // and then 1.
  for (Case c : {Case{"0", 1}, Case{"256", 1}, Case{"abc", 1}, Case{"300", 44}, Case{"255", 255}}) {
    TestGame t;
    RunBriefing(t, c.typed, c.typed);
    EXPECT_EQ(t.g.KipicksLeft, c.want) << c.typed;
    EXPECT_EQ(t.g.BasesLeft, c.want) << c.typed;
    int row = RowStarting(t, "Alors ? ");
    // The screen keeps what was typed, not the number made of it: 300 stays 300. The prompt takes
    // eight columns, so the answer starts in column 9.
    EXPECT_EQ(Trimmed(t.Row(row)), "Alors ? " + std::string(c.typed));
    EXPECT_EQ(t.At(9, row).fg, 15);
  }
}

TEST(Briefing, LinesAndColours) {
  TestGame t;
  RunBriefing(t);
  int first = RowStarting(t, kBriefingFirst);
  ASSERT_NE(first, 0);
  EXPECT_EQ(t.At(3, first), (Cell{'O', 7, 0, false}));
  int ship = first + 3;
  EXPECT_TRUE(Trimmed(t.Row(ship)).ends_with("vaisseau spatial l'Endurci"));
  // The line ends in column 79, so the seven letters of Endurci take columns 73 to 79, and the
  // colour must change right after the apostrophe.
  EXPECT_EQ(t.At(72, ship).fg, 7);   // the apostrophe
  EXPECT_EQ(t.At(73, ship).fg, 14);  // E
  EXPECT_EQ(t.At(79, ship).fg, 14);
  int enemies = first + 6;
  EXPECT_EQ(Trimmed(t.Row(enemies)), "Kipicks que vous allez vous battre.");
  EXPECT_EQ(t.At(1, enemies).fg, 13);
  EXPECT_EQ(t.At(7, enemies).fg, 13);
  EXPECT_EQ(t.At(9, enemies).fg, 7);
  // A line of exactly 80 characters carries on on the next row without an empty row between.
  EXPECT_EQ(t.At(80, first + 8).ch, 'e');
  EXPECT_TRUE(t.Row(first + 9).starts_with("de vos agissements."));
  EXPECT_EQ(Trimmed(t.Row(first + 17)),
            "Dites-moi le nombre de Kipicks que vous désirez combattre. (Max=255)");
  EXPECT_TRUE(t.Row(first + 18).starts_with("Alors ? "));
  EXPECT_EQ(Trimmed(t.Row(first + 19)), "");
  EXPECT_TRUE(t.Row(first + 20).starts_with("Combien de bases voulez-vous (Max=255) ? "));
}

TEST(Briefing, MissionLengthInYears) {
  struct Case {
    uint16_t length;
    std::string_view want;
  };
  for (Case c : {Case{2000, "excéder 200.0 ans"}, Case{5, "excéder 0.5 ans"},
                 Case{65535, "excéder 6553.5 ans"}}) {
    TestGame t;
    // Lengths are in tenths of a year, so 2000 reads 200.0. With 65535 the end date wraps to one
    // less than the start, and the briefing must still find 6553.5 by subtracting in 16 bits.
    t.g.settings.FinGame = static_cast<uint16_t>(t.g.settings.DebutGame + c.length);  // wraps
    RunBriefing(t);
    int row = RowStarting(t, "excéder");
    EXPECT_EQ(row, RowStarting(t, kBriefingFirst) + 15);
    EXPECT_EQ(Trimmed(t.Row(row)), c.want);
    EXPECT_EQ(t.At(8, row).fg, 7);
    // size() counts bytes, and the é takes two of them in one column. "excéder 200.0 ans" has 18
    // bytes but ends in column 17.
    int last = static_cast<int>(Trimmed(t.Row(row)).size()) - 1;  // one accented letter
    for (int col = 9; col <= last; ++col)
      EXPECT_EQ(t.At(col, row).fg, 12) << c.want << " col " << col;
  }
}

// The other tests measure from the first line of text; this one pins the rows themselves, so a
// shift of the whole briefing is noticed.
TEST(Briefing, Rows) {
  TestGame t;
  RunBriefing(t);
  EXPECT_EQ(Trimmed(t.Row(1)), std::string(29, ' ') + "Bienvenue Commandant");
  EXPECT_EQ(t.At(30, 1), (Cell{'B', 9, 0, true}));
  EXPECT_EQ(RowStarting(t, kBriefingFirst), 3);
  EXPECT_EQ(Trimmed(t.Row(18)), "excéder 200.0 ans");
  EXPECT_EQ(RowStarting(t, "Alors ? "), 21);
  EXPECT_EQ(RowStarting(t, "Combien de bases"), 23);
}

// In English the briefing has the rows of the French one, its names and numbers in their colours.
TEST(Briefing, InEnglishOnTheSameRows) {
  TestGame t;
  // The language has to be set before the briefing prints anything.
  t.con.SetLanguage(*catalogue::LanguageNamed("en"));
  RunBriefing(t, "12", "3");
  EXPECT_EQ(Trimmed(t.Row(1)), std::string(31, ' ') + "Welcome Commander");
  EXPECT_EQ(RowStarting(t, "  We had not seen you for a long time."), 3);
  int ship = RowStarting(t, "  You will take up your mission");
  EXPECT_EQ(Trimmed(t.Row(ship)),
            "  You will take up your mission again aboard your spaceship the Endurci");
  EXPECT_EQ(t.At(65, ship).fg, 14);
  EXPECT_EQ(Trimmed(t.Row(ship + 3)), "Kipicks that you will fight.");
  EXPECT_EQ(t.At(1, ship + 3).fg, 13);
  EXPECT_EQ(Trimmed(t.Row(18)), "exceed 200.0 years");
  EXPECT_EQ(t.At(8, 18).fg, 12);
  EXPECT_EQ(Trimmed(t.Row(20)), "Tell me how many Kipicks you wish to fight. (Max=255)");
  EXPECT_EQ(Trimmed(t.Row(21)), "Well? 12");
  EXPECT_EQ(Trimmed(t.Row(23)), "How many bases do you want (Max=255)? 3");
  EXPECT_EQ(t.g.KipicksLeft, 12);
  EXPECT_EQ(t.g.BasesLeft, 3);
}

TEST(GenerateGalaxy, PlacesEveryKipickAndBaseWithinTheQuadrantLimits) {
  struct Case {
    uint8_t kipicks, bases;
  };
  // The cases run from the largest count a byte holds, through a nearly empty galaxy, to an
  // ordinary game.
  for (Case c : {Case{255, 255}, Case{1, 1}, Case{40, 10}}) {
    TestGame t;
    t.con.SetScreenMode(80);
    t.g.KipicksLeft = c.kipicks;
    t.g.BasesLeft = c.bases;
    GenerateGalaxy(t.g);
    int kipicks = 0, bases = 0;
    for (uint8_t x = 1; x <= 10; ++x)
      for (uint8_t y = 1; y <= 10; ++y) {
        QuadrantCounts q = GetQuadrant(t.g, x, y);
        kipicks += q.kipicks;
        bases += q.bases;
        EXPECT_LE(q.kipicks, 8);
        EXPECT_LE(q.bases, 9);
        EXPECT_GE(q.stars, 1);
        EXPECT_LE(q.stars, 9);
        // 1 + the KipickDur among them: never all of them, none of a lone Kipick.
        uint16_t dur = t.g.KipickDurGrid[x][y];
        EXPECT_GE(dur, 1);
        // A quadrant with 5 Kipicks may hold 1 to 5 here, so at most 4 of them are KipickDur; with
        // one Kipick or none only 1 is allowed.
        EXPECT_LE(dur, std::max<int>(q.kipicks, 1));
      }
    // The sums must match exactly: a Kipick or base that meets a full quadrant has to go
    // elsewhere, not get lost.
    EXPECT_EQ(kipicks, c.kipicks);
    EXPECT_EQ(bases, c.bases);
    std::string k = std::to_string(c.kipicks), b = std::to_string(c.bases);
    const std::vector<std::string> rows = {"Création de la carte...",   "", "Stars OK",
                                           k + " of " + k + " Kipicks", "", "Kipick OK",
                                           b + " of " + b + " bases",   "", "Base OK"};
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(Trimmed(t.Row(r)), rows[r - 1]) << "row " << r;
    EXPECT_EQ(t.At(1, 1).fg, 7);
  }
}

TEST(ResetShip, RefitsFromTheSettings) {
  struct Case {
    uint16_t maxEnergy;
    uint8_t rate;
    uint16_t maxTorpille;
    int16_t shield, other;
    uint8_t torpedoes;
  };
  // Half of 1001 is 500.5: the shield gets it rounded up to 501 and the other energy takes the
  // remaining 500, so the two still add up to the total. A setting of 300 torpedoes wraps to 300 -
  // 256 = 44.
  for (Case c : {Case{6000, 50, 12, 3000, 3000, 12}, Case{1001, 50, 12, 501, 500, 12},
                 Case{6000, 0, 300, 0, 6000, 44}}) {
    TestGame t;
    t.g.settings.MaxEnergy = c.maxEnergy;
    t.g.settings.DefaultBouclier = c.rate;
    t.g.settings.MaxTorpille = c.maxTorpille;
    t.g.AlertLevel = 3;
    ResetShip(t.g);
    EXPECT_EQ(t.g.TotalEnergy, c.maxEnergy);
    EXPECT_EQ(t.g.ShieldRate, c.rate);
    EXPECT_EQ(t.g.ShieldEnergy, c.shield);
    EXPECT_EQ(t.g.OtherEnergy, c.other);
    EXPECT_EQ(t.g.Torpedoes, c.torpedoes);
    EXPECT_EQ(t.g.AlertLevel, 0);
  }
}

// Within one quadrant of the other coordinate, the galaxy wrapping round.
bool Around(int c, int centre) {
  // Adding 10 keeps the remainder from going negative. A difference of 9 is the neighbour below:
  // for c = 10 and centre = 1, (10 - 1 + 10) % 10 = 9, so column 10 lies beside column 1.
  int d = (c - centre + 10) % 10;
  return d <= 1 || d == 9;
}

void PlayNewGame(TestGame& t) {
  t.script.TypeLine("40");
  t.script.TypeLine("10");
  NewGame(t.g);
}

TEST(NewGame, StartsFromAFreshStateAndScansAroundTheStart) {
  TestGame t;
  // Everything set from here on stands for the leavings of an earlier game. Entries 0 and 16 of
  // DeviceDamage must survive the new game, while entry 3 must be cleared before the scan.
  for (auto& column : t.g.ChartMemory) column.fill(1);
  t.g.GameOver = 1;
  t.g.DeviceDamage[0] = 2;
  t.g.DeviceDamage[3] = 4;  // a damaged radar would refuse the first scan
  t.g.DeviceDamage[16] = 7;
  t.g.MegaShieldOn = 1;
  t.g.ShipCode = 6;
  t.g.BombCharging = 1;
  PlayNewGame(t);
  const GameState& g = t.g;
  EXPECT_EQ(g.gamesStarted, 1u);
  EXPECT_EQ(t.con.Columns(), 40);
  EXPECT_EQ(g.GameOver, 0);
  EXPECT_EQ(g.DeviceDamage[0], 2);
  EXPECT_EQ(g.DeviceDamage[3], 0);
  EXPECT_EQ(g.DeviceDamage[16], 7);
  EXPECT_EQ(g.MegaShieldOn, 0);
  EXPECT_EQ(g.BombCharging, 0);
  EXPECT_EQ(g.ChartShown, 1);
  EXPECT_EQ(g.Date, g.settings.DebutGame);
  // Asserted, not just expected, because these coordinates index the grids below.
  ASSERT_GE(g.QuadX, 1);
  ASSERT_LE(g.QuadX, 9);
  ASSERT_GE(g.QuadY, 1);
  ASSERT_LE(g.QuadY, 9);
  EXPECT_EQ(g.SectorGrid[g.SectX][g.SectY], 5);
  // The radar scan after the refit: its energy, and exactly the nine quadrants around the start.
  int shield =
      static_cast<int>(std::lround(g.settings.MaxEnergy * (g.settings.DefaultBouclier / 100.0)));
  EXPECT_EQ(g.ShieldEnergy, shield);
  // The 20 the scan costs come out of the other energy; the shield keeps its full share.
  EXPECT_EQ(g.OtherEnergy, g.settings.MaxEnergy - shield - 20);
  for (int x = 1; x <= 10; ++x)
    for (int y = 1; y <= 10; ++y)
      EXPECT_EQ(g.ChartMemory[x][y], Around(x, g.QuadX) && Around(y, g.QuadY)) << x << "," << y;
  // An X of 0 marks an unused slot, so the slots in use must number the Kipicks of the starting
  // quadrant.
  int kipicks = 0;
  for (int i = 1; i <= 10; ++i) kipicks += g.KipickTable[i].X != 0;
  EXPECT_EQ(kipicks, GetQuadrant(g, g.QuadX, g.QuadY).kipicks);
}

// What the draw decides in a new game; the defaulted == compares both grids and the ship's
// position.
struct Galaxy {
  QuadrantGrid galaxy, dur;
  uint8_t qx, qy, sx, sy;
  bool operator==(const Galaxy&) const = default;
};

// Called again with the same TestGame, it plays the next game of the same run, not the first one
// over again.
Galaxy Play(TestGame& t) {
  PlayNewGame(t);
  return {t.g.Galaxy, t.g.KipickDurGrid, t.g.QuadX, t.g.QuadY, t.g.SectX, t.g.SectY};
}

TEST(NewGame, AFixedSeedReplaysEachGameOfTheRun) {
  TestGame a, b;
  // One seed must give a whole series: the second game differs from the first, yet another run
  // with the same seed gets the same second game.
  a.g.fixedSeed = b.g.fixedSeed = 1234;
  Galaxy first = Play(a);
  EXPECT_EQ(Play(b), first);
  Galaxy second = Play(a);
  EXPECT_NE(second, first);
  EXPECT_EQ(Play(b), second);
}

TEST(NewGame, ClockSeededGamesNeverRepeatThePreviousOne) {
  TestGame t;  // the virtual clock stands still between the two games
  // The time alone would give both games the same seed, so something else has to set them apart.
  Galaxy first = Play(t);
  EXPECT_NE(Play(t), first);
}

}  // namespace
