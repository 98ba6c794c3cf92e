/*
 * Checks what a laser shot does to the ship's energy, to the Kipicks and to the report lines. A
 * test sets up a QuadrantGame, fixes the random draws where the damage matters, then calls
 * FireLaser with an intensity, or LaserCommand for the checks and the prompt that come before it.
 * The shot takes its loss from a Kipick's energy and shield together and splits what is left anew,
 * 30% to the shield and 70% to the energy.
 */
#include "ship/Laser.h"

#include <gtest/gtest.h>

#include "support/QuadrantGame.h"

namespace {

// Seeds so that the laser's factor draws, in order, are the given values of Random(10).
void FactorDraws(QuadrantGame& b, std::vector<uint32_t> draws) {
  // Each r(10) advances the generator, so the order of the comparisons is the order of the draws
  // during the shot.
  b.SeedWhere([&](RandomSource& r) {
    for (uint32_t d : draws)
      if (r(10) != d) return false;
    return true;
  });
}

TEST(Laser, TheWorkedShot) {
  QuadrantGame b(1, 1);
  int slot = b.Kipick(3, 4, 800, 300);
  b.g.OtherEnergy = 1000;
  FactorDraws(b, {5});
  FireLaser(b.g, 900);
  const KipickSlot& k = b.g.KipickTable[slot];
  // 800 + 300 less a loss of 461 leaves 639: 30% is 191.7, stored as 192, and 70% is 447.3, stored
  // as 447.
  EXPECT_EQ(k.Shield, 192);
  EXPECT_EQ(k.Energy, 447);
  EXPECT_EQ(b.g.OtherEnergy, 100);
  EXPECT_EQ(b.g.TurnUsed, 1);
  EXPECT_EQ(b.g.RedrawWanted, 1);
  EXPECT_EQ(b.Text(11), "Kipick en (3-4) sectors Endommagé");
  EXPECT_EQ(b.At(25, 11).fg, 1);
  EXPECT_EQ(b.Text(12), "Kipick en 447");
  // After the flash both cells are back in the lit view's colours.
  EXPECT_EQ(b.Sector(1, 1), (Cell{'E', 0, 7, false}));
  EXPECT_EQ(b.Sector(3, 4), (Cell{'K', 0, 7, false}));
}

TEST(Laser, IntensityAboveTheEnergyIsRefusedUnpaid) {
  struct Case {
    int16_t energy;
    uint16_t intensity;
    bool fired;
  };
  // The energy is signed and the intensity unsigned: -1 must not count as 65535, nor 65535 as -1,
  // or those shots would be fired. Equal values are accepted, even 0 for 0.
  for (Case c : {Case{100, 101, false}, Case{-1, 0, false}, Case{100, 65535, false},
                 Case{100, 100, true}, Case{0, 0, true}}) {
    QuadrantGame b;
    b.Kipick(3, 4, 800, 300);
    b.g.OtherEnergy = c.energy;
    FireLaser(b.g, c.intensity);
    SCOPED_TRACE(testing::Message() << c.energy << " for " << c.intensity);
    EXPECT_EQ(b.g.TurnUsed, c.fired);
    EXPECT_EQ(b.g.OtherEnergy, c.fired ? c.energy - c.intensity : c.energy);
    EXPECT_EQ(b.g.KipickTable[1].Shield, c.fired ? 330 : 300);
    if (!c.fired) {
      EXPECT_EQ(b.Pending(), "Not enough energy, Sir");
    }
  }
}

TEST(Laser, NoKipickInTheQuadrant) {
  QuadrantGame b;
  LaserCommand(b.g);
  EXPECT_EQ(b.g.TurnUsed, 0);
  EXPECT_EQ(b.g.OtherEnergy, 3000);
  EXPECT_EQ(b.Pending(), "* * * No Kipick here * * *");
}

TEST(Laser, AsksForTheIntensity) {
  QuadrantGame b;
  b.Kipick(3, 4, 800, 300);
  b.script.TypeLine("60000");  // more than the ship has: no report comes over the prompt
  LaserCommand(b.g);
  EXPECT_EQ(b.Text(12), "Super Death fire intensity ? 60000");
  // The colour changes within the prompt: column 1 starts "Super Death", column 18 starts
  // "intensity".
  EXPECT_EQ(b.At(1, 12).fg, 2);
  EXPECT_EQ(b.At(18, 12).fg, 7);
}

TEST(Laser, IntensityZeroStillResplitsEveryKipickAndUsesTheTurn) {
  QuadrantGame b;
  b.Kipick(3, 4, 800, 300);
  b.Kipick(6, 2, 1000, 0);
  FireLaser(b.g, 0);
  EXPECT_EQ(b.g.KipickTable[1].Shield, 330);
  EXPECT_EQ(b.g.KipickTable[1].Energy, 770);
  EXPECT_EQ(b.g.KipickTable[2].Shield, 300);
  EXPECT_EQ(b.g.KipickTable[2].Energy, 700);
  EXPECT_EQ(b.g.OtherEnergy, 3000);
  EXPECT_EQ(b.g.TurnUsed, 1);
}

TEST(Laser, AllTheEnergyAndAKillLeavesTheReward) {
  QuadrantGame b(1, 1);
  b.Kipick(3, 4, 800, 300);
  b.Kipick(2, 1, 1, 0);
  b.g.OtherEnergy = 900;
  FireLaser(b.g, 900);
  // 900 - 900 + 10: the reward for the kill is added to what is left after paying.
  EXPECT_EQ(b.g.OtherEnergy, 10);
  EXPECT_EQ(b.g.KipickTable[2].X, 0);
  EXPECT_EQ(b.g.KipicksLeft, 49);
  EXPECT_EQ(b.Text(11), "Kipick en (2-1) sectors Détruit");
}

TEST(Laser, NothingLeftIsStillASurvivor) {
  // d = sqrt(7), h = 38, and with the factor 2.7 the loss is 103: exactly what it had.
  QuadrantGame b(1, 1);
  int slot = b.Kipick(2, 1, 103, 0);
  FactorDraws(b, {0});
  FireLaser(b.g, 100);
  const KipickSlot& k = b.g.KipickTable[slot];
  // A destroyed Kipick has its X set to 0, so the 2 shows that a remainder of exactly 0 does not
  // count as a kill.
  EXPECT_EQ(k.X, 2);
  EXPECT_EQ(k.Energy, 0);
  EXPECT_EQ(k.Shield, 0);
  EXPECT_EQ(b.g.SectorGrid[2][1], kKipick);
}

TEST(Laser, EveryLiveSlotIsFiredAtOnceEvenAfterAKill) {
  QuadrantGame b(1, 1);
  b.Kipick(2, 1, 1, 0);
  b.Kipick(3, 4, 800, 300);
  b.Kipick(5, 5, 800, 300);
  b.g.OtherEnergy = 1000;
  // Draws: slot 1's factor, its cheer, then the factors of slots 2 and 3.
  b.SeedWhere([](RandomSource& r) {
    r(10), r(10);
    return r(10) == 0 && r(10) == 0;
  });
  FireLaser(b.g, 900);
  EXPECT_EQ(b.g.KipickTable[1].X, 0);
  // With a draw of 0 the Kipick of TheWorkedShot loses 389 instead of 461, and the 711 left split
  // into 213 and 498. The 900 is paid once for all three targets.
  EXPECT_EQ(b.g.KipickTable[2].Shield, 213);
  EXPECT_EQ(b.g.KipickTable[2].Energy, 498);
  EXPECT_EQ(b.g.KipickTable[3].Shield, 246);
  EXPECT_EQ(b.g.KipickTable[3].Energy, 573);
  EXPECT_EQ(b.g.OtherEnergy, 110);
}

}  // namespace
