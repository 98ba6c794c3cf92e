/*
 * Runs single end-of-turn passes on a quiet game and checks each stage of the pass. A pass moves
 * the date on and repairs devices; unless time has run out, it then counts down the mega shield
 * and the two recharges. A strike comes before the regeneration and the energy balance, so its
 * lines show energies that the rest of the pass still changes. Tests of chance find a seed that
 * forces the wanted draw.
 */
#include "hazards/EndOfTurn.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/ScanCodes.h"
#include "support/QuadrantGame.h"
#include "support/TestGame.h"

namespace {

// Every test starts from the quiet state and switches on only what it examines. TimedPass measures
// on the script's clock, so pauses count exactly and cost no real time.
struct PassGame : TestGame {
  PassGame() { MakeQuiet(g); }
  int64_t TimedPass() {
    int64_t before = script.Now();
    EndOfTurn(g);
    return script.Now() - before;
  }
};

TEST(EndOfTurn, RegenerationRoundsAndStopsAtTheFieldsBound) {
  struct Case {
    int16_t other;
    double regenerate;
    uint16_t maxEnergy;
    int16_t want;
  };
  // 50 x 1.01 is 50.5, which rounds to 51. The last case would give 60000; its MaxEnergy of 65535
  // keeps that cap out of the way, so the field's own bound of 32767 decides.
  for (Case c : {Case{50, 1.01, 6000, 51}, Case{1000, 1.0, 6000, 1000},
                 Case{30000, 2.0, 65535, 32767}}) {  // a tuned file must not wrap it negative
    PassGame t;
    t.g.OtherEnergy = c.other;
    t.g.settings.Regenerate = c.regenerate;
    t.g.settings.MaxEnergy = c.maxEnergy;
    EndOfTurn(t.g);
    EXPECT_EQ(t.g.OtherEnergy, c.want) << c.other << " x " << c.regenerate;
    EXPECT_EQ(t.g.Date, 1);
  }
}

TEST(EndOfTurn, AsteroidAndSolarWindComeFromTheLowEightBitsOfTheDraw) {
  struct Case {
    uint16_t asteroide;
    std::optional<uint32_t> draw;  // forced first draw; none: whatever the dice give
    const char* cause;             // nullptr: nothing strikes
  };
  // With 258 the draw runs from 0 to 257, and 257 keeps 1 in its low eight bits, so it strikes
  // like a 1. A setting of 0 or 1 can draw only 0, which is no strike.
  for (Case c : {Case{258, 257, "an Asteroid"}, Case{258, 2, "Solar Wind"},
                 Case{2, 1, "an Asteroid"}, Case{258, 1, "an Asteroid"}, Case{258, 3, nullptr},
                 Case{1, std::nullopt, nullptr}, Case{0, std::nullopt, nullptr}}) {
    PassGame t;
    t.g.settings.Asteroide = c.asteroide;
    uint32_t strength = 0;
    if (c.draw) {
      uint64_t seed = SeedWhere([&](RandomSource& r) { return r(c.asteroide) == *c.draw; });
      t.g.random.Seed(seed);
      // The replay has to make the same draws in the same order as the pass: first the cause, then
      // the strength.
      RandomSource replay;
      replay.Seed(seed);
      replay(c.asteroide);
      strength = replay(t.g.settings.Asteroide_ForceMaxi);
    }
    t.g.ShieldEnergy = 1000;
    EndOfTurn(t.g);
    std::string label = std::to_string(c.asteroide) + "/" + std::to_string(c.draw.value_or(0));
    if (c.cause) {
      // Struck before the regeneration and the balance: the lines show the energies of then.
      EXPECT_EQ(t.Text(11), std::string("Bouclier contre ") + c.cause) << label;
      EXPECT_EQ(t.Text(12), "Endurci bouclier à " + std::to_string(1000 - strength)) << label;
      EXPECT_EQ(t.Text(13), "Endurci energie à 1000") << label;
      // Only the sum is compared: with a ShieldRate of 0, the balance moves part of the shield
      // into OtherEnergy after the hit.
      EXPECT_EQ(t.g.ShieldEnergy + t.g.OtherEnergy, 2000 - static_cast<int>(strength)) << label;
    } else {
      EXPECT_EQ(t.Row(11), std::string(40, ' ')) << label;
      EXPECT_EQ(t.g.ShieldEnergy + t.g.OtherEnergy, 2000) << label;
    }
  }
}

TEST(EndOfTurn, RepairsAreAnnouncedOneByOneEachWithItsPause) {
  PassGame t;
  t.g.DeviceDamage[3] = 1;
  t.g.DeviceDamage[5] = 1;
  t.g.DeviceDamage[7] = 2;
  // Devices 3 and 5 reach 0 and pause once each; device 7 only drops from 2 to 1 and adds no time.
  int64_t elapsed = t.TimedPass();
  EXPECT_EQ(t.g.DeviceDamage[3], 0);
  EXPECT_EQ(t.g.DeviceDamage[5], 0);
  EXPECT_EQ(t.g.DeviceDamage[7], 1);
  EXPECT_EQ(t.g.DeviceDamage[0], 0);                     // a working device stays at 0, unannounced
  EXPECT_EQ(elapsed, 2 * (t.g.settings.Wait / 2) * 10);  // two announcements, in ms
  EXPECT_EQ(t.Text(12), "Torpille réparé totalement");
  EXPECT_EQ(t.At(1, 12), (Cell{'T', 9, 0, true}));
}

TEST(EndOfTurn, TheTimeOutEndsThePassAfterTheRepairs) {
  // With 1 left the pass brings Date to FinGame and stops after the repairs, so the three
  // countdowns keep their values. With 2 left it runs to its end.
  for (uint16_t left : {1, 2}) {
    PassGame t;
    t.script.Tap(scan::kSpace, ' ');  // for the defeat screen
    t.g.Date = static_cast<uint16_t>(t.g.settings.FinGame - left);
    t.g.DeviceDamage[4] = 3;
    t.g.MegaShieldOn = 1;
    t.g.MegaShieldTurns = 3;
    t.g.LifeConsumeCharging = 1;
    t.g.LifeConsumeCountdown = 5;
    t.g.BombCharging = 1;
    t.g.BombCountdown = 5;
    EndOfTurn(t.g);
    bool timedOut = left == 1;
    EXPECT_EQ(t.g.Date, t.g.settings.FinGame - left + 1);
    EXPECT_EQ(t.g.DeviceDamage[4], 2);
    EXPECT_EQ(t.g.MegaShieldTurns, timedOut ? 3 : 2) << left;
    EXPECT_EQ(t.g.LifeConsumeCountdown, timedOut ? 5 : 4) << left;
    EXPECT_EQ(t.g.BombCountdown, timedOut ? 5 : 4) << left;
  }
}

TEST(EndOfTurn, MegaShieldCountsDownOnEveryPass) {
  struct Case {
    uint8_t on;
    int16_t turns;
    int16_t wantTurns;
    uint8_t wantOn, wantCode;
  };
  // Only a count that lands on 0 while the shield is on ends it, changing code 6 to 5 in both
  // ShipCode and SectorGrid. A count already at 0 goes to -1 and leaves the shield on, and the
  // count falls even when the shield is off.
  for (Case c :
       {Case{1, 1, 0, 0, 5}, Case{1, 3, 2, 1, 6}, Case{1, 0, -1, 1, 6}, Case{0, 5, 4, 0, 6}}) {
    PassGame t;
    t.g.MegaShieldOn = c.on;
    t.g.MegaShieldTurns = c.turns;
    t.g.ShipCode = 6;
    t.g.SectX = 3;
    t.g.SectY = 4;
    t.g.SectorGrid[3][4] = 6;
    EndOfTurn(t.g);
    EXPECT_EQ(t.g.MegaShieldTurns, c.wantTurns) << c.turns;
    EXPECT_EQ(t.g.MegaShieldOn, c.wantOn) << c.turns;
    EXPECT_EQ(t.g.ShipCode, c.wantCode) << c.turns;
    EXPECT_EQ(t.g.SectorGrid[3][4], c.wantCode) << c.turns;
  }
}

TEST(EndOfTurn, RechargesEndWithTheReadyIndicator) {
  struct Case {
    bool bomb;
    uint8_t charging, countdown;
    uint8_t wantCharging, wantCountdown;
  };
  // A countdown moves only while charging. Starting from 0 it wraps to 255 in its uint8_t and goes
  // on charging, so the indicator appears only on the step from 1 to 0.
  for (Case c : {Case{false, 1, 1, 0, 0}, Case{false, 1, 0, 1, 255}, Case{false, 0, 3, 0, 3},
                 Case{true, 1, 1, 0, 0}, Case{true, 1, 0, 1, 255}, Case{true, 0, 3, 0, 3}}) {
    PassGame t;
    uint8_t& charging = c.bomb ? t.g.BombCharging : t.g.LifeConsumeCharging;
    uint8_t& countdown = c.bomb ? t.g.BombCountdown : t.g.LifeConsumeCountdown;
    charging = c.charging;
    countdown = c.countdown;
    EndOfTurn(t.g);
    std::string label = (c.bomb ? "bomb " : "life consume ") + std::to_string(c.countdown);
    EXPECT_EQ(charging, c.wantCharging) << label;
    EXPECT_EQ(countdown, c.wantCountdown) << label;
    Cell ready{c.bomb ? t.g.settings.Code_Bombe : uint8_t{207}, 14, 2, false};
    EXPECT_EQ(t.At(c.bomb ? 16 : 17, 24) == ready, c.wantCountdown == 0 && c.charging) << label;
  }
}

}  // namespace
