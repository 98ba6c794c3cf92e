/*
 * Follows a hit on a Kipick from the loss of energy to its destruction, with the reports, blasts
 * and redrawn cells that go with it. A Kipick lives in several places at once, its slot in
 * KipickTable, its sector in SectorGrid and the quadrant and galaxy counts, and the tests check
 * that destroying it updates them together. The weapons are fired for the victory tests, where the
 * galaxy's last Kipick must end the command on the spot. Sectors are compared both in the grid and
 * on the screen.
 */
#include "ship/KipickHits.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "console/LanguageChoice.h"
#include "console/Palette.h"
#include "console/Text.h"
#include "ship/AtomicBomb.h"
#include "ship/Laser.h"
#include "ship/Torpedo.h"
#include "support/QuadrantGame.h"

namespace {

TEST(HitKipick, EnergyAloneDecidesAndTheSurvivorIsResplit) {
  struct Case {
    uint16_t energy, shield, strength;
    bool destroyed;
    uint16_t newEnergy, newShield;
  };
  // A Kipick dies when its energy is below the strength. Otherwise the strength is taken from
  // energy plus shield and the rest is split 70 to 30: 500 + 200 - 500 = 200 gives 140 and 60. In
  // the last case the sum, 65545, does not fit in 16 bits, yet the remaining 10 must still give 7
  // and 3.
  for (Case c : {Case{500, 200, 500, false, 140, 60},  // energy equal to the strength survives
                 Case{500, 0, 500, false, 0, 0},
                 Case{0, 0, 500, true, 0, 0},       // ... and the next hit finishes it
                 Case{499, 1000, 500, true, 0, 0},  // the shield does not protect
                 Case{65534, 900, 65535, true, 0, 0}, Case{65535, 10, 65535, false, 7, 3}}) {
    QuadrantGame b;
    int slot = b.Kipick(3, 4, c.energy, c.shield, 1);
    HitKipick(b.g, 3, 4, c.strength, hit::kKipick);
    const KipickSlot& k = b.g.KipickTable[slot];
    SCOPED_TRACE(testing::Message() << c.energy << "/" << c.shield << " hit by " << c.strength);
    // An X of 0 marks a free slot, since sectors count from 1.
    EXPECT_EQ(k.X == 0, c.destroyed);
    EXPECT_EQ(k.Energy, c.newEnergy);
    EXPECT_EQ(k.Shield, c.newShield);
    EXPECT_EQ(k.Kind, 1);  // a dead KipickDur's slot keeps its kind
    EXPECT_EQ(b.g.SectorGrid[3][4], c.destroyed ? kEmpty : kKipickDur);
  }
}

TEST(HitKipick, TakesTheLastSlotAtTheSector) {
  QuadrantGame b;
  b.Kipick(3, 4, 900, 0);
  // Two Kipicks are put on one sector on purpose. The hit must take the later slot, with 100, and
  // leave the 900 of slot 1 alone.
  int last = b.Kipick(3, 4, 100, 0);
  HitKipick(b.g, 3, 4, 500, hit::kKipick);
  EXPECT_EQ(b.g.KipickTable[1].Energy, 900);
  EXPECT_EQ(b.g.KipickTable[last].X, 0);
}

TEST(DestroyKipick, KeepsTheCountsInStepAndRewardsTheEndurci) {
  struct Case {
    int16_t before, after;
  };
  // The reward is 10 energy. It also lifts a negative value, and 32760 + 10 stops at 32767 where
  // the signed 16-bit field would overflow.
  for (Case c : {Case{100, 110}, Case{-5, 5}, Case{32760, 32767}}) {
    QuadrantGame b;
    // This second Kipick stays alive, which keeps the quadrant from being emptied and a redraw
    // from being asked for.
    b.Kipick(6, 6, 800, 0);
    int slot = b.Kipick(3, 4, 800, 300, 1, 5);
    b.g.OtherEnergy = c.before;
    DestroyKipick(b.g, slot, hit::kKipickAt);
    EXPECT_EQ(b.g.OtherEnergy, c.after);
    EXPECT_EQ(b.Counts().kipicks, 1);
    EXPECT_EQ(b.g.KipicksLeft, 49);
    EXPECT_EQ(b.g.KipickDurGrid[5][5], 1);
    const KipickSlot& k = b.g.KipickTable[slot];
    EXPECT_EQ((std::array{k.X, k.Y, k.Torpedoes, k.Kind}), (std::array<uint8_t, 4>{0, 0, 0, 1}));
    EXPECT_EQ(k.Energy + k.Shield, 0);
    EXPECT_EQ(b.g.SectorGrid[3][4], kEmpty);
    EXPECT_EQ(b.Sector(3, 4), (Cell{' ', 0, 7, false}));
    EXPECT_EQ(b.g.RedrawWanted, 0);  // a Kipick is left in the quadrant
  }
}

TEST(DestroyKipick, AnnouncesWithOneOfTheTenCheers) {
  std::set<std::string> cheers;
  // The seeds are fixed, so the same cheers come up on each run; 200 draws are enough here to meet
  // all ten.
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    QuadrantGame b;
    b.g.random.Seed(seed);
    int slot = b.Kipick(3, 4, 800, 300);
    // The report is written from the cursor on, which puts the sector on row 11 and the cheer on
    // row 12.
    b.con.MoveCursor(1, 11);
    DestroyKipick(b.g, slot, hit::kKipickAt);
    EXPECT_EQ(b.Text(11), "Kipick en (3-4) sectors Détruit");
    // Column 25 is where "Détruit" begins, after 24 characters.
    EXPECT_EQ(b.At(25, 11).fg, 4);
    cheers.insert(b.Text(12));
  }
  std::set<std::string> all;
  QuadrantGame b;
  // The cheers are numbered from 1 to 10.
  for (int i = 1; i <= 10; ++i) all.insert(cp437::ToUtf8(b.g.CheerMessages[i]));
  EXPECT_EQ(cheers, all);
}

TEST(ReportKipickDamage, NamesTheSectorTheWordAndTheNewEnergyInTheGamesLanguage) {
  struct Case {
    const char* language;
    const char* where;
    const char* energy;
  };
  for (const Case& c : {Case{"fr", "KipickDur en (3-4) sectors endommagé", "KipickDur à 447"},
                        Case{"en", "KipickDur in (3-4) sectors damaged", "KipickDur at 447"}}) {
    SCOPED_TRACE(c.language);
    QuadrantGame b;
    b.con.SetLanguage(catalogue::LanguageNamed(c.language).value());
    // The name printed comes from the hit::kKipickDur passed below, not from the slot, which is
    // set up without a kind.
    int slot = b.Kipick(3, 4, 447, 192);
    b.con.MoveCursor(1, 11);
    ReportKipickDamage(b.g, slot, hit::kKipickDur);
    EXPECT_EQ(b.Text(11), c.where);
    EXPECT_EQ(b.At(27, 11).fg, kLightGrey);
    // In both languages 27 characters come before the word, so one column serves the two cases.
    EXPECT_EQ(b.At(28, 11).fg, kBlue);  // the word in its own colour
    EXPECT_EQ(b.Text(12), c.energy);
  }
}

TEST(DestroyKipick, TheQuadrantsLastKipickAsksForARedraw) {
  QuadrantGame b;
  int slot = b.Kipick(3, 4, 800, 300);
  DestroyKipick(b.g, slot, hit::kKipickAt);
  EXPECT_EQ(b.g.RedrawWanted, 1);
}

TEST(DestroyKipick, OnlyAKipickDurDestroyedByTheTorpedoBlowsUp) {
  struct Case {
    uint8_t kind;
    bool byTorpedo, blast;
  };
  for (Case c : {Case{1, true, true}, Case{1, false, false}, Case{0, true, false}}) {
    QuadrantGame b(8, 8);
    int slot = b.Kipick(3, 4, 100, 0, c.kind);
    // The star stands three sectors above the Kipick, on the blast's vertical arm, so its loss is
    // the sign that a blast took place.
    b.Star(3, 1);
    DestroyKipick(b.g, slot, hit::kKipickAt, c.byTorpedo);
    EXPECT_EQ(b.g.SectorGrid[3][1], c.blast ? kEmpty : kStar) << int(c.kind) << c.byTorpedo;
  }
}

TEST(DestroyKipick, TheGalaxysLastKipickDurBlownUpByTheTorpedoWaitsForTheEndOfTurn) {
  QuadrantGame b(8, 8);
  b.g.KipicksLeft = 1;
  int slot = b.Kipick(3, 4, 100, 0, 1);
  DestroyKipick(b.g, slot, hit::kKipickDurAt, true);
  EXPECT_EQ(b.g.KipicksLeft, 0);
  // No victory yet, unlike the weapon hits in the test after this one: the count is 0, but the
  // game is left running.
  EXPECT_EQ(b.g.GameOver, 0);
  EXPECT_EQ(b.g.RedrawWanted, 1);  // the quadrant's last Kipick, handled as usual
}

// The galaxy's last Kipick destroyed by a weapon: the victory screen at once, and nothing more
// of the command.
TEST(Victory, TheLastKipickDestroyedByAWeaponEndsTheCommandThere) {
  struct Case {
    const char* weapon;
    // Each weapon has its own setup and its own trace of having gone on, so both are functions;
    // the loop below checks what they share.
    std::function<void(QuadrantGame&)> fire;
    std::function<void(const QuadrantGame&)> nothingAfter;
  };
  const std::vector<Case> cases = {
      {"laser",
       [](QuadrantGame& b) {
         b.Kipick(2, 1, 1, 0);
         b.Kipick(6, 6, 800, 300);  // alive, though the galaxy's count says otherwise
         FireLaser(b.g, 900);
       },
       [](const QuadrantGame& b) {
         EXPECT_EQ(b.g.KipickTable[2].Shield, 300) << "the next slot was fired at";
         EXPECT_EQ(b.g.KipickTable[2].Energy, 800);
         // The shot's 900 is paid and the reward of 10 received before the command stops.
         EXPECT_EQ(b.g.OtherEnergy, 3000 - 900 + 10);
         EXPECT_EQ(b.g.RedrawWanted, 0);
       }},
      {"torpedo",
       [](QuadrantGame& b) {
         b.Kipick(4, 1, 100, 0);
         // The torpedo flies along row 1 to (4,1). The stock still reads 10 because the command
         // ends before taking one off.
         FireTorpedo(b.g, 90);
       },
       [](const QuadrantGame& b) { EXPECT_EQ(b.g.Torpedoes, 10); }},
      {"Atomic Bomb",
       [](QuadrantGame& b) {
         b.Kipick(3, 1, 800, 0);
         // A star further along the path, which the bomb would destroy if it went on.
         b.Star(6, 1);
         DropAtomicBomb(b.g, 1, 0);
       },
       [](const QuadrantGame& b) {
         EXPECT_EQ(b.g.SectorGrid[6][1], kStar) << "the bomb flew on";
         EXPECT_EQ(b.g.BombCharging, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    QuadrantGame b(1, 1);
    b.g.KipicksLeft = 1;
    // Queued before firing, because the victory screen reads its keys inside the weapon's call.
    b.script.Type("ab");  // for the victory screen
    c.fire(b);
    EXPECT_EQ(b.g.GameOver, 1);
    EXPECT_EQ(b.g.KipicksLeft, 0);
    EXPECT_EQ(b.g.TurnUsed, 0);
    c.nothingAfter(b);
    ExpectVictoryShownOnce(b.con);
  }
}

TEST(RedrawCell, DrawsTheSectorInTheBlastColours) {
  struct Case {
    uint16_t lumiere;
    uint8_t alert, fg, bg;
  };
  // A blast's cell turns dark at three months of damage or at alert 4; two months still leave it
  // lit, though the bomb's path is dark from one.
  for (Case c : {Case{0, 0, 0, 7}, Case{2, 2, 0, 7}, Case{3, 2, 7, 0}, Case{0, 4, 7, 0}}) {
    QuadrantGame b;
    b.g.DeviceDamage[kLumiere] = c.lumiere;
    b.g.AlertLevel = c.alert;
    b.Star(2, 2);
    RedrawCell(b.g, 2, 2);
    EXPECT_EQ(b.Sector(2, 2), (Cell{'*', c.fg, c.bg, false})) << c.lumiere << "/" << int(c.alert);
  }
}

TEST(RedrawCell, GlyphOfEachCode) {
  struct Case {
    uint8_t code, glyph, fg;
  };
  // A code with no glyph, such as 7, is drawn as a blank. The protected Endurci alone has a
  // foreground of its own, 14.
  for (Case c : {Case{kStar, 42, 0}, Case{kEndurci, 69, 0}, Case{kEndurciProtected, 79, 14},
                 Case{kBase, 66, 0}, Case{kKipick, 75, 0}, Case{kKipickDur, 207, 0},
                 Case{kEmpty, ' ', 0}, Case{7, ' ', 0}}) {
    QuadrantGame b;
    b.g.SectorGrid[4][4] = c.code;
    RedrawCell(b.g, 4, 4);
    EXPECT_EQ(b.Sector(4, 4), (Cell{c.glyph, c.fg, 7, false})) << int(c.code);
    // The foreground is back to 0 even after the protected Endurci's 14, so the colour does not
    // leak into later text.
    EXPECT_EQ(b.con.Foreground(), 0);
  }
}

TEST(RedrawCell, OutsideTheQuadrantDrawsNothing) {
  QuadrantGame b;
  // An unchanged version shows that nothing was written, for x of 0 and for y or x of 9, just past
  // the limits 1 and 8.
  uint64_t before = b.con.Version();
  RedrawCell(b.g, 0, 3);
  RedrawCell(b.g, 3, 9);
  DebrisHit(b.g, 9, 1);
  EXPECT_EQ(b.con.Version(), before);
}

TEST(FlashCell, EndsShowingWhatTheCellHolds) {
  QuadrantGame b;
  b.Star(2, 2);
  FlashCell(b.g, 2, 2, 64);
  // An empty sector must end blank, as the star must come back.
  FlashCell(b.g, 5, 5, 64);
  EXPECT_EQ(b.Sector(2, 2), (Cell{'*', 0, 7, false}));
  EXPECT_EQ(b.Sector(5, 5), (Cell{' ', 0, 7, false}));
}

TEST(Blasts, DestroyStarsAndBases) {
  QuadrantGame b;
  b.Star(2, 2);
  // A star no one hits, so that the count goes from two to one and not to zero.
  b.Star(3, 3);
  b.Base(4, 4);
  DestroyStar(b.g, 2, 2);
  DestroyBase(b.g, 4, 4);
  EXPECT_EQ(b.Counts().stars, 1);
  EXPECT_EQ(b.g.SectorGrid[2][2], kEmpty);
  EXPECT_EQ(b.g.SectorGrid[4][4], kEmpty);
  EXPECT_EQ(b.Sector(2, 2), (Cell{' ', 0, 7, false}));
  EXPECT_EQ(b.Sector(4, 4), (Cell{' ', 0, 7, false}));
}

// Measures the reach by the time taken. Four steps last from 800 ms to under 864 and eight from
// 1600 to under 1728, so the two cannot be confused. The short reach belongs to the four sectors
// with both x and y in 4 to 5; (3,4) and (6,5) are just outside.
TEST(KipickDurBlast, ReachesFourSectorsFromTheCentreAndEightOtherwise) {
  struct Case {
    int x, y, steps;
  };
  // Each step of the cross lasts a pause of 20 and a retrace.
  for (Case c : {Case{4, 4, 4}, Case{5, 4, 4}, Case{4, 5, 4}, Case{5, 5, 4}, Case{1, 1, 8},
                 Case{3, 4, 8}, Case{8, 8, 8}, Case{6, 5, 8}}) {
    QuadrantGame b(2, 7);  // off every cross
    int64_t start = b.script.Now();
    KipickDurBlast(b.g, c.x, c.y);
    int64_t took = b.script.Now() - start;
    EXPECT_GE(took, c.steps * 200) << c.x << "," << c.y;
    EXPECT_LT(took, c.steps * 216) << c.x << "," << c.y;
  }
}

TEST(KipickDurBlast, ClearsStarsAndBasesAlongItsArmsOnly) {
  QuadrantGame b(8, 8);
  // Seven sectors from the centre, so the arm must cross the whole quadrant.
  b.Star(8, 1);  // end of the right arm
  b.Star(1, 8);  // end of the lower arm
  b.Base(1, 3);
  b.Star(2, 2);  // off the cross
  b.Kipick(1, 5, 10, 0);
  KipickDurBlast(b.g, 1, 1);
  EXPECT_EQ(b.g.SectorGrid[8][1], kEmpty);
  EXPECT_EQ(b.g.SectorGrid[1][8], kEmpty);
  EXPECT_EQ(b.g.SectorGrid[1][3], kEmpty);
  EXPECT_EQ(b.g.SectorGrid[2][2], kStar);
  EXPECT_EQ(b.g.SectorGrid[1][5], kKipick);  // debris spare the Kipicks
  EXPECT_EQ(b.g.KipickTable[1].Energy, 10);
  // Three stars less the two at the ends of the arms.
  EXPECT_EQ(b.Counts().stars, 1);
  EXPECT_EQ(b.Sector(5, 1), (Cell{' ', 0, 7, false}));  // the explosion is wiped off again
}

TEST(DebrisHit, ByWhatTheSectorHolds) {
  struct Case {
    uint8_t code, after, shown;
  };
  // Shown: what the cell holds after the flashes; '.' for a cell left untouched.
  for (Case c : {Case{kStar, kEmpty, ' '}, Case{kBase, kEmpty, ' '}, Case{kEndurci, kEndurci, 'E'},
                 Case{kEndurciProtected, kEndurciProtected, '.'}, Case{kKipick, kKipick, '.'},
                 Case{kKipickDur, kKipickDur, '.'}, Case{kEmpty, kEmpty, '.'}}) {
    QuadrantGame b(8, 8);
    // The code is written straight into the grid, without a slot or a count to go with it, so this
    // covers just the grid and the screen.
    b.g.SectorGrid[3][3] = c.code;
    DebrisHit(b.g, 3, 3);
    EXPECT_EQ(b.g.SectorGrid[3][3], c.after) << int(c.code);
    // Cell{} is a cell not drawn since the game was made. The unprotected Endurci is flashed and
    // drawn again, while the protected one is not even touched on the screen.
    if (c.shown == '.')
      EXPECT_EQ(b.Sector(3, 3), Cell{}) << int(c.code);
    else
      EXPECT_EQ(b.Sector(3, 3), (Cell{c.shown, 0, 7, false})) << int(c.code);
  }
}

}  // namespace
