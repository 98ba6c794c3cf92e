#include "ship/LifeConsume.h"

#include <gtest/gtest.h>

#include "console/Cp437.h"
#include "console/LanguageChoice.h"
#include "support/QuadrantGame.h"
#include "support/TestGame.h"

namespace {

// Kipicks with the given energies in a row along the top of the quadrant, the Endurci in the
// far corner.
struct LifeConsumeGame : QuadrantGame {
  explicit LifeConsumeGame(std::initializer_list<uint16_t> energies) : QuadrantGame(8, 8) {
    g.ShieldRate = 50;
    g.ShieldEnergy = 1000;
    g.OtherEnergy = 1000;
    g.KipicksLeft = 10;
    int x = 1;
    for (uint16_t e : energies) Kipick(x++, 1, e, 100, 0, 5);
  }
};

TEST(LifeConsume, KipicksKeepTheirShareAndTheEndurciGainsWhatTheyKeep) {
  struct Case {
    const char* percent;
    std::initializer_list<uint16_t> energies;
    uint16_t kept[2];
    int gain;
  };
  for (Case c : {Case{"20", {800, 500}, {640, 400}, 1040}, Case{"0", {800, 500}, {800, 500}, 1300},
                 Case{"50", {801, 1}, {401, 1}, 402}, Case{"abc", {0, 0}, {1, 1}, 0}}) {
    LifeConsumeGame t(c.energies);
    t.script.TypeLine(c.percent);
    LifeConsumeCommand(t.g);
    EXPECT_EQ(t.g.KipickTable[1].Energy, c.kept[0]) << c.percent;
    EXPECT_EQ(t.g.KipickTable[2].Energy, c.kept[1]) << c.percent;
    // The energy check before the gain moved the shield by Round(1000 x 0.01) = 10.
    EXPECT_EQ(t.g.OtherEnergy, 1000 + 10 + c.gain) << c.percent;
    EXPECT_EQ(t.g.LifeConsumeCharging, 1);
  }
}

TEST(LifeConsume, StrainMessageEvenWithoutMonthsOfDamage) {
  LifeConsumeGame t({5});
  t.g.TurnUsed = 1;
  t.g.random.Seed(SeedWhere([](RandomSource& r) { return r(9) + 2 == 4; }));  // the laser
  t.script.TypeLine("0");
  LifeConsumeCommand(t.g);
  // A gain of 5 draws Random(1) = 0 months, and a countdown of Random(0) = 0.
  EXPECT_EQ(t.g.LifeConsumeCountdown, 0);
  EXPECT_EQ(t.g.TurnUsed, 1);  // the turn is left as it was
  EXPECT_EQ(t.Pending(), "Laser endomaged for 0 month(s)");
  EXPECT_EQ(t.g.DeviceDamage[4], 0);
}

TEST(LifeConsume, OneStrainInNineWipesTheChart) {
  LifeConsumeGame t({5});
  t.g.ChartMemory[4][7] = 1;
  t.g.random.Seed(SeedWhere([](RandomSource& r) { return r(9) + 2 == 8; }));
  t.script.TypeLine("0");
  LifeConsumeCommand(t.g);
  EXPECT_EQ(t.g.ChartMemory[4][7], 0);
  EXPECT_EQ(t.g.PendingMessage.flag, 0);
  // Written over the question, which is not cleared first.
  EXPECT_EQ(t.Text(12), "PourceTableau de données détruit");
  EXPECT_EQ(t.con.At(7, 12), (Cell{'T', 13, 0, true}));
}

TEST(LifeConsume, Refusals) {
  {
    LifeConsumeGame t({800});
    t.g.LifeConsumeCharging = 1;
    LifeConsumeCommand(t.g);
    EXPECT_EQ(t.Pending(), "Il faut du temps pour se recharger");
  }
  {
    LifeConsumeGame t({800});
    t.con.SetLanguage(*catalogue::LanguageNamed("en"));
    t.g.LifeConsumeCharging = 1;
    LifeConsumeCommand(t.g);
    EXPECT_EQ(t.Pending(), "It needs time to recharge");
  }
  {
    LifeConsumeGame t({});
    LifeConsumeCommand(t.g);
    EXPECT_EQ(t.g.PendingMessage.text, "* * * No Kipick here * * *");
  }
  {
    LifeConsumeGame t({800});
    t.g.TurnUsed = 1;
    t.script.TypeLine("51");
    LifeConsumeCommand(t.g);
    EXPECT_EQ(t.g.KipickTable[1].Energy, 800);
    EXPECT_EQ(t.g.TurnUsed, 0);
    EXPECT_EQ(t.g.LifeConsumeCharging, 0);
  }
}

TEST(LifeConsume, TheGainNeverTurnsAFullShipIntoADeadOne) {
  LifeConsumeGame t({60000});
  t.g.OtherEnergy = 30000;
  t.script.TypeLine("0");
  LifeConsumeCommand(t.g);
  EXPECT_EQ(t.g.OtherEnergy, 32767);
}

}  // namespace
