// What a game of a run hands on to the next: a game and console started from those lines are
// where the games before left them, and a line they cannot read is left out.
#include "program/RunCarry.h"

#include <gtest/gtest.h>

#include "screens/Alarm.h"
#include "support/TestGame.h"

namespace {

// The lines a game beginning now on t would hand on.
std::vector<std::string> Carried(TestGame& t) {
  t.con.InGame(true, CarriedToNextGame(t.g));
  return t.con.RunCarry();
}

void Continue(TestGame& t, const std::vector<std::string>& lines) {
  t.con.ContinueRun(lines);
  std::optional<std::vector<std::string>> game = t.con.TakeInherited();
  ASSERT_TRUE(game);
  TakeFromEarlierGames(t.g, *game);
  EXPECT_FALSE(t.con.TakeInherited()) << "taken once";
}

TEST(RunCarry, TheNextGameStartsWhereTheGamesBeforeLeftIt) {
  TestGame before;
  before.g.gamesStarted = 2;
  before.g.DeviceDamage[14] = 3;  // a new game repairs devices 1 to 10 only
  before.g.DeviceDamage[16] = 1;
  before.g.TurnUsed = 1;
  before.g.drawings[kBaseDrawing][5] = "XX  XX ~%";
  before.g.AlarmUsed = 1;
  before.con.ArmAlarm(12, 0, 30, [&before] { AlarmRings(before.g); });
  before.script.TypeAhead("ab");
  before.con.WaitKeyAvailable();
  const std::vector<std::string> lines = Carried(before);

  TestGame after;
  Continue(after, lines);
  EXPECT_EQ(Carried(after), lines);
  EXPECT_EQ(after.g.gamesStarted, 2u);
  EXPECT_EQ(after.g.DeviceDamage[14], 3);
  EXPECT_EQ(after.g.drawings[kBaseDrawing][5], "XX  XX ~%");
  EXPECT_EQ(after.g.drawings[kStarDrawing], BuiltInDrawings()[kStarDrawing]);
  // The keys typed ahead are still there, and the alarm rings on time in the new game.
  EXPECT_EQ(after.con.GetKey(), 'a');
  EXPECT_EQ(after.con.GetKey(), 'b');
  after.con.Pause(2000);
  EXPECT_EQ(after.Text(12), "") << "not yet";
  after.con.Pause(1500);
  EXPECT_NE(after.Row(12).find("Il est l'heure"), std::string::npos) << after.Row(12);
}

TEST(RunCarry, ALineThatCannotBeReadIsLeftOut) {
  TestGame fresh;
  const std::vector<std::string> expected = Carried(fresh);
  for (const char* bad :
       {"key 1 2", "key x 1 2 1", "key 5 300 1 1", "typed 300", "typed a", "release -1 5", "alarm",
        "last-key 256", "games -1", "games", "damage 1 2", "drawing 99 0 x", "drawing 1 16 x",
        "drawing 1", "turn-used 1 2", "alarm-used 2", "unknown 1"}) {
    SCOPED_TRACE(bad);
    TestGame t;
    Continue(t, {bad});
    EXPECT_EQ(Carried(t), expected);
  }
}

}  // namespace
