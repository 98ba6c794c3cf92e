/*
 * Checks how a Kipick's laser shot is weakened by range, paid for and shown. The first tests feed
 * fixed numbers to the range, strength and payment steps. The later ones run KipickLaserFire on a
 * small game and foretell its draws from a copy of the generator taken just before the shot. That
 * works only while the copy repeats the draws in the shot's own order: intensity, factor and,
 * after a breach, the device.
 */
#include "kipick/KipickLaser.h"

#include <gtest/gtest.h>

#include <cmath>

#include "console/Text.h"
#include "support/QuadrantGame.h"

namespace {

TEST(KipickLaser, StrengthIsIntensityOverRangeTimesFactorCappedAtIntensity) {
  struct Case {
    int ex, ey, kx, ky, intensity;
    double factor;
    uint16_t want;
  };
  // The range is the root of the sum of the four squared coordinates, so 8-8 and 8-7 give
  // sqrt(241), about 15.52. Then 400 / 15.52 * 2.7 is about 69.57, which rounds to 70.
  for (Case c : {Case{1, 1, 1, 2, 400, 3.0, 400},  // 453.56 is more than the Kipick spent
                 Case{8, 8, 8, 7, 400, 2.7, 70}, Case{5, 6, 3, 4, 300, 3.2, 104},
                 Case{4, 4, 5, 5, 0, 3.6, 0}}) {
    QuadrantGame t(8, 8);
    t.Endurci(c.ex, c.ey);
    KipickSlot& k = t.KipickIn(1, c.kx, c.ky);
    double range = LaserRange(t.g, k);
    EXPECT_DOUBLE_EQ(range, std::sqrt(c.ex * c.ex + c.ey * c.ey + c.kx * c.kx + c.ky * c.ky));
    EXPECT_EQ(LaserStrength(static_cast<uint16_t>(c.intensity), range, c.factor), c.want)
        << c.intensity << " from " << c.kx << "-" << c.ky;
  }
}

TEST(KipickLaser, KipickPaysTheIntensityAndResplitsThirtySeventy) {
  struct Case {
    uint16_t energy, shield, intensity, wantEnergy, wantShield;
  };
  // Energy and shield are added up, the intensity is taken off, and the rest is split anew: the
  // shield gets 30 percent, rounded, and the energy the remainder, so no unit is lost. 800 + 200 -
  // 500 leaves 500, hence 150 and 350.
  for (Case c : {Case{800, 200, 500, 350, 150},
                 Case{100, 1000, 50, 735, 315},  // a large shield lifts the energy
                 Case{5, 0, 0, 3, 2},            // 1.5 goes up to 2
                 Case{1, 0, 0, 1, 0}}) {
    KipickSlot k{3, 3, 0, c.energy, c.shield, 0};
    PayForLaserShot(k, c.intensity);
    EXPECT_EQ(k.Energy, c.wantEnergy) << c.energy << "/" << c.shield << " pays " << c.intensity;
    EXPECT_EQ(k.Shield, c.wantShield) << c.energy << "/" << c.shield << " pays " << c.intensity;
  }
}

// The draws of a shot, read ahead from a copy of the generator.
TEST(KipickLaser, ShotDrawsIntensityAndFactorAndMegaShieldDoesNotProtect) {
  QuadrantGame t(8, 8);
  t.Endurci(5, 6);
  t.MegaShield();
  // The strength is capped at the intensity, which is below 800 here, so this shield holds and the
  // loss can be read straight from it.
  t.g.ShieldEnergy = 30000;
  KipickSlot& k = t.KipickIn(2, 3, 4, 800, 200);
  RandomSource ahead = t.g.random;
  uint16_t intensity = static_cast<uint16_t>(ahead(800));
  double factor = 2.7 + ahead(10) / 10.0;

  KipickLaserFire(t.g, 2);

  EXPECT_EQ(k.Energy + k.Shield, 1000 - intensity);
  EXPECT_EQ(k.Shield, static_cast<uint16_t>(std::floor(0.3 * (1000 - intensity) + 0.5)));
  // 86 is 25 + 36 + 9 + 16, from the ship at 5-6 and the Kipick at 3-4.
  EXPECT_EQ(t.g.ShieldEnergy, 30000 - LaserStrength(intensity, std::sqrt(86.0), factor));
  EXPECT_EQ(t.g.OtherEnergy, 3000);
}

TEST(KipickLaser, ShotFlashesBothShipsThenDrawsThemBack) {
  QuadrantGame t(8, 8);
  t.Endurci(6, 2);
  t.MegaShield();
  t.KipickIn(1, 2, 7, 800, 0, 1);
  RandomSource ahead = t.g.random;
  const uint32_t intensity = ahead(800);
  bool seen = false;
  t.front.onPresent = [&](const Screen&) {
    // The flash colours are looked for at the first pause only, since the cells are drawn back
    // later in the same shot.
    if (seen) return;
    seen = true;
    EXPECT_EQ(t.Text(12), "Kipick fire intensity : " + std::to_string(intensity));
    EXPECT_EQ(t.ColourOf(12, "Kipick fire "_cp), 6);
    EXPECT_EQ(t.ColourOf(12, "intensity : "_cp), 7);
    // The two labels take 12 characters each, so column 25 holds the first digit of the intensity.
    EXPECT_EQ(t.con.At(25, 12).fg, 4);
    EXPECT_EQ(t.Sector(2, 7), (Cell{t.g.settings.Code_KipickDur, 2, 4, false}));
    EXPECT_EQ(t.Sector(6, 2), (Cell{t.g.settings.Code_Endurci, 14, 2, false}));
  };
  KipickLaserFire(t.g, 1);
  EXPECT_TRUE(seen);
  EXPECT_EQ(t.Sector(2, 7), (Cell{t.g.settings.Code_KipickDur, 0, 7, false}));
  EXPECT_EQ(t.Sector(6, 2), (Cell{t.g.settings.Code_Endurci, 0, 7, false}));
  EXPECT_EQ(t.con.Foreground(), 7);
  EXPECT_EQ(t.con.Background(), 0);
}

// A Kipick with energy 1 fires intensity 0: the shield decides alone.
TEST(KipickLaser, AbsorbedOrBreachedByTheShield) {
  struct Case {
    int16_t shield;
    bool absorbed;
  };
  // The strength is 0 both times: a shield of 0 still holds, while -1 falls short by 1 and is
  // breached.
  for (Case c : {Case{0, true}, Case{-1, false}}) {
    QuadrantGame t(8, 8);
    t.g.ShieldEnergy = c.shield;
    t.KipickIn(1, 3, 4, 1);
    // The draws of the shot: its intensity and factor, then the breach's device.
    RandomSource ahead = t.g.random;
    ahead(1);
    ahead(10);
    const int k = static_cast<int>(ahead(9)) + 2;
    KipickLaserFire(t.g, 1);
    SCOPED_TRACE(c.shield);
    if (c.absorbed) {
      EXPECT_EQ(t.g.ShieldEnergy, 0);
      EXPECT_EQ(t.Text(11), "Kipick au (3-4) tire avec 0");
      EXPECT_EQ(t.ColourOf(11, "Kipick au ("_cp), 7);
      EXPECT_EQ(t.ColourOf(11, "tire avec "_cp), 1);
      EXPECT_EQ(t.con.At(27, 11).fg, 9);
      EXPECT_EQ(t.Text(12), "Endurci Bouclier à 0");
      EXPECT_EQ(t.Text(13), "Endurci energie à  3000");
      EXPECT_EQ(t.ColourOf(13, "Endurci energie à  "_cp), 7);
    } else {
      EXPECT_EQ(t.Text(11), "Kipick au (3-4) sectors tire");
      EXPECT_EQ(t.ColourOf(11, ") sectors "_cp), 7);
      EXPECT_EQ(t.ColourOf(11, "tire"_cp), 4);
      // An excess of 1 adds no month.
      EXPECT_EQ(t.Text(12), t.SmallBreachLine(k));
    }
  }
}

}  // namespace
