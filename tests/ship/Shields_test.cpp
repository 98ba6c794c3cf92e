/*
 * Checks the typed answers of the two shield commands: the percentage for ShieldRate and the
 * number of turns for MegaShield, with its price, its refusals and the change of the ship's code.
 */
#include "ship/Shields.h"

#include <gtest/gtest.h>

#include "support/TestGame.h"

namespace {

TEST(ShieldRate, AnswerFoldedIntoPercent) {
  struct Case {
    const char* typed;
    uint8_t rate;
  };
  // The answer is cut to a byte before the limit applies: 300 - 256 = 44 passes, while 101 is
  // above 100 and becomes 50. Text without a number gives 0.
  for (Case c : {Case{"100", 100}, Case{"101", 50}, Case{"300", 44}, Case{"abc", 0}}) {
    TestGame t;
    t.g.AlertLevel = 4;  // the rate can be changed in economy mode too
    t.g.TurnUsed = 1;
    t.script.TypeLine(c.typed);
    ShieldRateCommand(t.g);
    EXPECT_EQ(t.g.ShieldRate, c.rate) << c.typed;
    EXPECT_EQ(t.g.TurnUsed, 0);
  }
}

struct MegaShieldGame : TestGame {
  MegaShieldGame() {
    g.SectX = 3;
    g.SectY = 4;
    g.ShipCode = 5;
    g.SectorGrid[3][4] = 5;
    g.ShieldEnergy = 1000;
  }
};

TEST(MegaShield, CostInFullAgainstTheShield) {
  struct Case {
    const char* turns;
    bool raised;
    int16_t shieldAfter;
  };
  // A turn costs 100, taken from the shield: 10 turns use up all 1000, and 11 would need 1100. A
  // refusal takes nothing, and 0 turns still raise the shield and use the turn.
  for (Case c : {Case{"10", true, 0}, Case{"11", false, 1000}, Case{"700", false, 1000},
                 Case{"0", true, 1000}}) {
    MegaShieldGame t;
    t.script.TypeLine(c.turns);
    MegaShieldCommand(t.g);
    EXPECT_EQ(t.g.ShieldEnergy, c.shieldAfter) << c.turns;
    EXPECT_EQ(t.g.MegaShieldOn, c.raised ? 1 : 0) << c.turns;
    EXPECT_EQ(t.g.TurnUsed, c.raised ? 1 : 0) << c.turns;
    EXPECT_EQ(t.g.SectorGrid[3][4], c.raised ? 6 : 5) << c.turns;
    EXPECT_EQ(t.g.ShipCode, c.raised ? 6 : 5) << c.turns;
    if (!c.raised) {
      EXPECT_EQ(t.g.PendingMessage.text, "Not enough energy Sir") << c.turns;
    }
  }
}

TEST(MegaShield, RaisingAgainReplacesTheTurnsLeft) {
  MegaShieldGame t;
  t.g.MegaShieldOn = 1;
  t.g.MegaShieldTurns = 7;
  t.script.TypeLine("2");
  MegaShieldCommand(t.g);
  EXPECT_EQ(t.g.MegaShieldTurns, 2);
  // The two new turns are charged in full, 1000 - 2 x 100, with nothing given back for the seven
  // replaced.
  EXPECT_EQ(t.g.ShieldEnergy, 800);
}

TEST(MegaShield, RefusedWhenDamaged) {
  MegaShieldGame t;
  t.g.DeviceDamage[14] = 3;
  MegaShieldCommand(t.g);
  EXPECT_EQ(t.g.PendingMessage.text, "Endomaged for 3 galactic months");
  EXPECT_EQ(t.g.MegaShieldOn, 0);
  EXPECT_EQ(t.script.PendingActions(), 0u);
}

}  // namespace
