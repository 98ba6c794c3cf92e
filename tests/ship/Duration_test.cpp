/*
 * Rests the ship for a number of galactic months and checks the date, the energy and the clock.
 * DurationCommand refuses or asks for the months; Rest does the work, first a pass for each month
 * and then the monthly gains. If the end date comes during the passes, the game is lost and the
 * gains are not given.
 */
#include "ship/Duration.h"

#include <gtest/gtest.h>

#include <string>

#include "support/QuadrantGame.h"
#include "support/TestGame.h"

namespace {

struct RestGame : TestGame {
  RestGame() {
    MakeQuiet(g);
    g.QuadX = 4;
    g.QuadY = 6;
  }
};

TEST(DurationCommand, IsRefusedWithAKipickInTheQuadrant) {
  RestGame t;
  SetQuadrant(t.g, 4, 6, 1, 0, 3);
  // A refusal must leave this at 1, whereas a rest that takes place sets it to 0.
  t.g.TurnUsed = 1;
  DurationCommand(t.g);
  EXPECT_EQ(t.g.Date, 0);
  EXPECT_EQ(t.g.TurnUsed, 1);
  EXPECT_EQ(t.g.RedrawWanted, 0);
  EXPECT_EQ(t.Row(12), std::string(40, ' '));  // no question asked
}

TEST(DurationCommand, HelpTypedForTheMonthsRestsThirteen) {
  RestGame t;
  t.script.TypeLine("help");
  DurationCommand(t.g);
  EXPECT_EQ(t.Text(12), "Combien de temps (en mois galactique)");
  EXPECT_EQ(t.Text(13), "allez-vous rester en duration ? help");
  EXPECT_EQ(t.g.Date, 13);
  EXPECT_EQ(t.g.TurnUsed, 0);
}

TEST(DurationCommand, ARestPastTheEndDateEndsTheGameWithTheDefeat) {
  RestGame t;
  // Two months reach the end date, so the third one asked for is not lived through.
  t.g.Date = static_cast<uint16_t>(t.g.settings.FinGame - 2);
  t.script.TypeLine("3");
  t.script.Type("x");  // for the defeat screen
  DurationCommand(t.g);
  EXPECT_EQ(t.g.GameOver, 1);
  EXPECT_EQ(t.g.Date, t.g.settings.FinGame) << "the third month never came";
  EXPECT_EQ(t.g.OtherEnergy, 1000) << "no month's gain after the defeat";
  EXPECT_EQ(t.con.Columns(), 80);
  EXPECT_EQ(t.Text(2), std::string(33, ' ') + "Echec Cuisant");
}

TEST(Rest, AllPassesComeBeforeTheMonthlyGains) {
  struct Case {
    const char* what;
    uint16_t months;
    int16_t other;
    double regenerate;
    uint16_t maxEnergy;
    int16_t want;
  };
  // A month's gain is 4% plus 1, rounded: 800 gives 833, then 867, then 903. Taking turns with the
  // passes would give 209, 436 and 908 instead. From 32000 the gain would reach 33281, beyond the
  // signed 16-bit field, so it stops at 32767.
  for (const Case& c : {
           Case{"no rest at all", 0, 100, 1.0, 6000, 100},
           Case{"104 + 1", 1, 100, 1.0, 6000, 105},
           // 100 -> 200 -> 400 -> 800 by the passes, then 833, 867, 903 (902.68).
           Case{"passes first", 3, 100, 2.0, 6000, 903},
           Case{"capped at MaxEnergy", 1, 5900, 1.0, 6000, 6000},
           Case{"a tuned maximum does not wrap", 1, 32000, 1.0, 65535, 32767},
       }) {
    RestGame t;
    t.g.OtherEnergy = c.other;
    t.g.settings.Regenerate = c.regenerate;
    t.g.settings.MaxEnergy = c.maxEnergy;
    t.g.TurnUsed = 1;
    int64_t before = t.script.Now();
    Rest(t.g, c.months);
    EXPECT_EQ(t.g.OtherEnergy, c.want) << c.what;
    EXPECT_EQ(t.g.Date, c.months) << c.what;
    EXPECT_EQ(t.script.Now() - before, 2 * c.months * 10) << c.what;  // Pause(2m), in ms
    EXPECT_EQ(t.g.RedrawWanted, 1) << c.what;
    EXPECT_EQ(t.g.TurnUsed, 0) << c.what;
  }
}

}  // namespace
