/*
 * Hits the ship with a given strength and checks the energies, the damage and the lines on rows 11
 * to 13. HitEndurci lets the shield absorb a strength up to its own value; beyond that it
 * announces the strength and goes through ShieldBreach, which draws what is damaged and then the
 * length of the repair. The tests force that first draw by seed, and replay the same seed to learn
 * the second.
 */
#include "hazards/EndurciHits.h"

#include <gtest/gtest.h>

#include <array>

#include "console/LanguageChoice.h"
#include "console/Text.h"
#include "support/QuadrantGame.h"
#include "support/TestGame.h"

namespace {

struct HitGame : TestGame {
  HitGame() { MakeQuiet(g); }
  // Forces the breach draw k (2..10); with a strength, also a months draw above 0 for it.
  uint64_t ForceBreach(int k, uint32_t excessForMonths = 0) {
    // The device is drawn first, as 0 to 8 plus 2, and the months second, as a quarter of a draw
    // below the excess. Requiring a quarter above 0 means the second draw is at least 4, so the
    // damage shows in DeviceDamage.
    uint64_t seed = SeedWhere([&](RandomSource& r) {
      return static_cast<int>(r(9)) + 2 == k &&
             (excessForMonths == 0 || r(excessForMonths) / 4 > 0);
    });
    g.random.Seed(seed);
    return seed;
  }
};

TEST(HitEndurci, AShieldEqualToTheStrengthAbsorbsItAndShowsThreeLines) {
  HitGame t;
  t.g.ShieldEnergy = 500;
  t.g.OtherEnergy = 1234;
  HitEndurci(t.g, 500, Tr("col 16", "Choc "_cp));
  EXPECT_EQ(t.g.ShieldEnergy, 0);
  EXPECT_EQ(t.g.OtherEnergy, 1234);
  // The opening words and their blank fill 16 columns, so the cause starts at column 17 and its
  // trailing blank falls on column 21.
  EXPECT_EQ(t.Row(11), "Bouclier contre Choc" + std::string(20, ' '));
  EXPECT_EQ(t.At(1, 11).fg, 7);
  EXPECT_EQ(t.At(17, 11).fg, 9);  // the cause in light blue
  EXPECT_EQ(t.At(21, 11).fg, 9);  // its trailing blank too
  EXPECT_EQ(t.Text(12), "Endurci bouclier à 0");
  EXPECT_EQ(t.At(20, 12).fg, 5);
  EXPECT_EQ(t.Text(13), "Endurci energie à 1234");
  EXPECT_EQ(t.At(19, 13).fg, 13);
}

TEST(HitEndurci, NegativeEnergiesShowAsUnsignedWords) {
  HitGame t;
  t.g.ShieldEnergy = 0;
  t.g.OtherEnergy = -2;
  HitEndurci(t.g, 0, Tr("col 16", "an Asteroid"_cp));
  // A strength of 0 against a shield of 0 still counts as absorbed, and -2 is shown as 65536 - 2,
  // or 65534.
  EXPECT_EQ(t.Text(11), "Bouclier contre an Asteroid");
  EXPECT_EQ(t.Text(12), "Endurci bouclier à 0");
  EXPECT_EQ(t.Text(13), "Endurci energie à 65534");
}

TEST(HitEndurci, ABreachAnnouncesTheStrengthAndGoesThroughTheBreach) {
  struct Case {
    const char* language;
    const char* announce;
    int strengthColumn;
    const char* damage;
    int damageColumn;
  };
  // An excess of 1: no month. The cause and the device are said in the game's language too.
  for (const Case& c :
       {Case{"fr", "Bouclier Contre débris : 500", 26, "Coque endomaged for 0 month(s)", 5},
        Case{"en", "Shield Against debris : 500", 25, "Hull damaged for 0 month(s)", 7}}) {
    SCOPED_TRACE(c.language);
    HitGame t;
    t.con.SetLanguage(catalogue::LanguageNamed(c.language).value());
    t.ForceBreach(10);
    // 500 against 499 leaves an excess of 1. A draw below 1 can only be 0, hence no months;
    // OtherEnergy pays the 1 and the shield ends at 1.
    t.g.ShieldEnergy = 499;
    HitEndurci(t.g, 500, Tr("col 16", "débris"_cp));
    EXPECT_EQ(t.Text(11), c.announce);
    EXPECT_EQ(t.At(c.strengthColumn, 11).fg, 4);  // the strength in red
    EXPECT_EQ(t.Text(12), Centred(c.damage));
    EXPECT_EQ(t.At(c.damageColumn, 12), (Cell{static_cast<uint8_t>(c.damage[0]), 13, 0, true}));
    EXPECT_EQ(t.g.ShieldEnergy, 1);
    EXPECT_EQ(t.g.OtherEnergy, 999);
  }
}

TEST(ShieldBreach, TheDrawChoosesTheDevice) {
  // Indexed by the draw. Draws 0 and 1 cannot occur, and 8 stands for the chart, which has no
  // device number.
  const std::array<int, 11> deviceOfDraw = {-1, -1, 2, 3, 4, 5, 7, 8, -1, 16, 0};
  for (int k = 2; k <= 10; ++k) {
    if (k == 8) continue;
    HitGame t;
    t.ForceBreach(k, 4000);
    ShieldBreach(t.g, 4000);
    // All 26 devices are looked at, so damage to a second one would fail as well.
    for (int device = 0; device < 26; ++device)
      EXPECT_EQ(t.g.DeviceDamage[device] > 0, device == deviceOfDraw[k])
          << "k " << k << " device " << device;
  }
}

TEST(ShieldBreach, EightWipesTheChartAndNothingElse) {
  HitGame t;
  t.ForceBreach(8);
  t.g.ChartMemory[3][4] = 1;
  t.g.ChartMemory[10][10] = 1;
  t.g.OtherEnergy = 1000;
  ShieldBreach(t.g, 200);
  for (int x = 1; x <= 10; ++x)
    for (int y = 1; y <= 10; ++y) EXPECT_EQ(t.g.ChartMemory[x][y], 0) << x << "," << y;
  EXPECT_EQ(t.Text(12), Centred("Tableau de données détruit"));
  // Unlike the other draws, this one leaves the shield at 0 and costs OtherEnergy nothing,
  // although the strength of 200 is all excess.
  EXPECT_EQ(t.g.ShieldEnergy, 0);
  EXPECT_EQ(t.g.OtherEnergy, 1000);
  EXPECT_EQ(t.g.DeviceDamage, (std::array<uint16_t, 26>{}));
}

// The excess is strength - ShieldEnergy in full; the months are Random(excess) div 4.
TEST(ShieldBreach, ExcessDrainsOtherEnergyAndLengthensTheRepair) {
  struct Case {
    int k;
    int16_t shield, other;
    uint16_t strength;
    int16_t wantOther;
  };
  for (Case c : {Case{10, 0, 1000, 200, 800},         // the hull, 0 to 49 months
                 Case{2, 197, 1000, 200, 997},        // an excess of 3 adds no month
                 Case{3, 0, -32000, 65535, -32768},   // stops at the field's bound
                 Case{5, -100, 1000, 65535, -32768},  // excess 65635: beyond 16 bits
                 Case{9, 300, 50, 400, -50}}) {       // OtherEnergy may go below zero
    HitGame t;
    uint64_t seed = t.ForceBreach(c.k);
    t.g.ShieldEnergy = c.shield;
    t.g.OtherEnergy = c.other;
    // Starting from 7 months shows that a breach adds to existing damage instead of replacing it.
    t.g.DeviceDamage[t.g.DamageableDevices[c.k]] = 7;
    t.g.ChartMemory[2][2] = 1;
    ShieldBreach(t.g, c.strength);

    // After the same seed and the device draw, the next draw gives the months. The excess is
    // computed as an int, so 65535 less -100 stays 65635 instead of wrapping at 16 bits.
    RandomSource replay;
    replay.Seed(seed);
    replay(9);
    uint32_t months = replay(static_cast<uint32_t>(c.strength - c.shield)) / 4;
    EXPECT_EQ(t.g.DeviceDamage[t.g.DamageableDevices[c.k]], 7 + months) << "k " << c.k;
    EXPECT_EQ(t.g.OtherEnergy, c.wantOther) << "k " << c.k;
    EXPECT_EQ(t.g.ShieldEnergy, 1);
    // The mark on the chart must survive, because only a draw of 8 wipes it.
    EXPECT_EQ(t.g.ChartMemory[2][2], 1);
    if (c.strength - c.shield < 4) {
      EXPECT_EQ(months, 0u);
    }
    EXPECT_EQ(t.Text(12), Centred(cp437::ToUtf8(DeviceName(t.g.DamageableDevices[c.k])) +
                                  " endomaged for " + std::to_string(7 + months) + " month(s)"))
        << "k " << c.k;
  }
}

}  // namespace
