/*
 * Checks the Kipicks' turn, from the loop over their slots down to a single step on the grid. In a
 * quadrant that has Kipicks, KipickTurn lets each one fire a torpedo if it has any and then draws
 * an action, which KipickAction turns into a laser shot, a move or a wait. KipickMove draws the
 * direction, while KipickStep is given it, so the step tests need no seed. The sector grid, the
 * slot table and the quadrant counts describe the same Kipicks and must change together, which is
 * why many tests check more than one of them.
 */
#include "kipick/KipickTurn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/LanguageChoice.h"
#include "console/Text.h"
#include "support/QuadrantGame.h"

namespace {

using catalogue::Language;

TEST(KipickTurn, QuadrantWithoutKipicksIsLeftAlone) {
  QuadrantGame t(8, 8);
  t.g.TurnUsed = 1;
  KipickSlot& k = t.KipickIn(1, 4, 4, 800, 0, 0, 2);
  // The count is set to 0 while the slot still holds a Kipick with two torpedoes. The turn must go
  // by the count: nothing is fired, no time passes and TurnUsed stays 1.
  SetQuadrant(t.g, 5, 5, 0, 0, 0);
  KipickTurn(t.g);
  EXPECT_EQ(t.g.TurnUsed, 1);
  EXPECT_EQ(k, (KipickSlot{4, 4, 2, 800, 0, 0}));
  EXPECT_EQ(t.script.Now(), 0);
}

// A Kipick fires a torpedo while it has one, then goes straight to its action draw.
TEST(KipickTurn, TorpedoOnlyWhileItHasOneAndTheTurnIsGivenBack) {
  QuadrantGame t(8, 8);
  // Slots 2 and 6 leave gaps before and between the Kipicks, so the loop has to pass over empty
  // slots without stopping. In the second turn both have 0 torpedoes, and the number must stay 0.
  KipickSlot& first = t.KipickIn(2, 3, 4, 800, 0, 0, 1);
  KipickSlot& second = t.KipickIn(6, 5, 4, 800, 0, 1, 1);
  for (int turn = 1; turn <= 2; ++turn) {
    t.g.TurnUsed = 1;
    KipickTurn(t.g);
    EXPECT_EQ(t.g.TurnUsed, 0) << turn;
    EXPECT_EQ(first.Torpedoes, 0) << turn;
    EXPECT_EQ(second.Torpedoes, 0) << turn;
  }
}

TEST(KipickTurn, AKipicksTorpedoOnTheGalaxysLastKipickEndsTheTurnWithTheVictory) {
  QuadrantGame t(8, 8);
  t.g.TurnUsed = 1;
  // One left in the galaxy, so the first Kipick destroyed wins the game, although three slots are
  // filled.
  t.g.KipicksLeft = 1;
  KipickSlot& shooter = t.KipickIn(1, 2, 4, 800, 0, 0, 3);
  KipickSlot& last = t.KipickIn(2, 5, 4, 100);
  KipickSlot& next = t.KipickIn(3, 7, 7, 800, 0, 0, 2);  // alive, though the count says otherwise
  // A random shot of 90 + 270 degrees flies straight to the right.
  t.g.random.Seed(SeedWhere([](RandomSource& r) { return r(360) == 90 && r(5) != 3; }));
  RandomSource ahead = t.g.random;
  ahead(360);
  ahead(5);
  ahead(10);            // the cheer
  t.script.Type("ab");  // for the victory screen
  KipickTurn(t.g);
  EXPECT_EQ(t.g.GameOver, 1);
  EXPECT_EQ(last.X, 0);
  EXPECT_EQ(t.g.KipicksLeft, 0);
  // The torpedo is taken off the shooter only after the hit has been dealt with, and the victory
  // cuts the shot short before that.
  EXPECT_EQ(shooter.Torpedoes, 3) << "nothing more of the shot";
  EXPECT_EQ(t.g.Random(1000000), ahead(1000000)) << "no action drawn";
  EXPECT_EQ(next, (KipickSlot{7, 7, 2, 800, 0, 0})) << "the next Kipick did not act";
  EXPECT_EQ(t.g.TurnUsed, 1);
  ExpectVictoryShownOnce(t.con);
}

// A Kipick at (4, 4) steps right onto the Endurci at (5, 4): a KipickDur rams it, MégaShield or
// not, and its hit comes before the collision sentence; an ordinary Kipick only bumps it.
TEST(KipickTurn, AKipickDurRamsTheEndurciAndAKipickOnlyBumpsIt) {
  struct Case {
    uint8_t kind;
    bool megaShield;
    int16_t shieldAfter;
  };
  for (Case c : {Case{1, false, 4800}, Case{1, true, 4800}, Case{0, false, 5000}}) {
    SCOPED_TRACE(testing::Message() << "kind " << int{c.kind} << " MégaShield " << c.megaShield);
    QuadrantGame t(8, 8);
    t.g.ShieldEnergy = 5000;
    t.Endurci(5, 4);
    if (c.megaShield) t.MegaShield();
    KipickSlot& k = t.KipickIn(1, 4, 4, 800, 0, c.kind);
    // With no torpedo the first draw is the action, and 4 to 6 means a move. The second is the
    // direction, and 6 is one step in x, from 4-4 to 5-4.
    t.g.random.Seed(SeedWhere([](RandomSource& r) {
      uint32_t action = r(10);
      return action >= 4 && action <= 6 && r(8) == 6;
    }));
    std::vector<std::string> shown;  // the message area at each pause, rows joined by "|"
    t.front.onPresent = [&](const Screen&) {
      std::string area = t.Text(11) + "|" + t.Text(12) + "|" + t.Text(13);
      // A message area that stays the same over several pauses is kept once, so positions in the
      // list give the order of the messages.
      if (shown.empty() || shown.back() != area) shown.push_back(area);
    };
    KipickTurn(t.g);
    // Gives the position of an area in the list, or the list's size if it was not shown.
    auto when = [&](const std::string& area) {
      return std::find(shown.begin(), shown.end(), area) - shown.begin();
    };
    const auto sentence = when("|" + Centred("Kipick au 5-4 collisionne avec nous") + "|");
    const auto hit = when("Bouclier contre Choc|Endurci bouclier à 4800|Endurci energie à 3000");
    EXPECT_LT(sentence, std::ssize(shown));
    if (c.kind == 1)
      EXPECT_LT(hit, sentence);
    else
      EXPECT_EQ(hit, std::ssize(shown));
    EXPECT_EQ(t.g.ShieldEnergy, c.shieldAfter);
    EXPECT_EQ(t.g.OtherEnergy, 3000);
    // The rammer stays on its cell as well, and pays the usual 50 for the attempt: 800 - 50 = 750.
    EXPECT_EQ(k.X, 4);
    EXPECT_EQ(k.Energy, 750);
  }
}

TEST(KipickTurn, ActionDrawFiresMovesOrWaits) {
  for (uint32_t r = 0; r <= 9; ++r) {
    QuadrantGame t(8, 8);
    KipickSlot& k = t.KipickIn(1, 4, 4, 1000);
    bool fired = false;
    t.front.onPresent = [&](const Screen&) {
      // The flash colours of the ship are the sign of a laser shot; they are looked for at each
      // pause because the ship is drawn back before the action ends.
      fired |= t.Sector(8, 8) == Cell{t.g.settings.Code_Endurci, 14, 2, false};
    };
    KipickAction(t.g, 1, r);
    // From 4-4 the eight neighbours are on the grid and none is occupied, so whichever direction
    // is drawn, a move shows in the coordinates.
    bool moved = k.X != 4 || k.Y != 4;
    EXPECT_EQ(fired, r <= 3) << r;
    EXPECT_EQ(moved, r >= 4 && r <= 6) << r;
    if (moved) {
      EXPECT_EQ(k.Energy, 950) << r;
    }
    if (r >= 7) {
      EXPECT_EQ(k, (KipickSlot{4, 4, 0, 1000, 0, 0})) << r;
    }
  }
}

TEST(KipickMove, StepsByTheDirectionTable) {
  struct Case {
    uint32_t d;
    int x, y;
  };
  // The directions run through the 3 by 3 block around the Kipick without its centre, x first and
  // then y: 0 is (-1, -1), 3 is (0, -1), 4 is (0, +1) and 7 is (+1, +1).
  for (Case c : {Case{0, 3, 3}, Case{1, 3, 4}, Case{2, 3, 5}, Case{3, 4, 3}, Case{4, 4, 5},
                 Case{5, 5, 3}, Case{6, 5, 4}, Case{7, 5, 5}}) {
    QuadrantGame t(8, 8);
    KipickSlot& k = t.KipickIn(1, 4, 4, 120);
    KipickStep(t.g, 1, c.d);
    EXPECT_EQ(k.X, c.x) << c.d;
    EXPECT_EQ(k.Y, c.y) << c.d;
    EXPECT_EQ(k.Energy, 70) << c.d;
    EXPECT_EQ(t.g.SectorGrid[4][4], kEmpty) << c.d;
    EXPECT_EQ(t.g.SectorGrid[c.x][c.y], kKipick) << c.d;
    EXPECT_EQ(t.Sector(4, 4), (Cell{' ', 7, 7, false})) << c.d;
    EXPECT_EQ(t.Sector(c.x, c.y), (Cell{t.g.settings.Code_Kipick, 0, 7, false})) << c.d;
    EXPECT_EQ(t.Pending(),
              "Kipick au 4-4 bouge au " + std::to_string(c.x) + "-" + std::to_string(c.y));
  }
}

TEST(KipickMove, InTheDarkTheOldCellGoesBlackAndTheNewOneIsShown) {
  QuadrantGame t(8, 8);
  t.Dark();
  KipickSlot& k = t.KipickIn(1, 4, 4, 800, 0, 1);
  KipickStep(t.g, 1, 6);
  EXPECT_EQ(k.X, 5);
  EXPECT_EQ(t.g.SectorGrid[5][4], kKipickDur);
  EXPECT_EQ(t.Sector(4, 4), (Cell{' ', 0, 0, false}));
  // The dark view does not hide a moving Kipick: its new cell gets the colours of the lit view,
  // black on light grey.
  EXPECT_EQ(t.Sector(5, 4), (Cell{t.g.settings.Code_KipickDur, 0, 7, false}));
}

TEST(KipickMove, EachAttemptCostsFiftyAndAWeakerKipickStays) {
  QuadrantGame t(8, 8);
  // Exactly 50 is enough: the Kipick still moves and is left with energy 0.
  KipickSlot& k = t.KipickIn(1, 4, 4, 50);
  KipickMove(t.g, 1);
  EXPECT_EQ(k.Energy, 0);
  EXPECT_TRUE(k.X != 4 || k.Y != 4);

  // One short of the price. The shield of 300 does not count towards it, and the refusal comes
  // before the direction is drawn, so the generator is untouched.
  KipickSlot& weak = t.KipickIn(2, 2, 2, 49, 300);
  RandomSource ahead = t.g.random;
  KipickMove(t.g, 2);
  EXPECT_EQ(weak, (KipickSlot{2, 2, 0, 49, 300, 0}));
  EXPECT_EQ(t.g.SectorGrid[2][2], kKipick);
  EXPECT_EQ(t.g.Random(1000000), ahead(1000000));  // no direction drawn
}

TEST(KipickMove, LeavingTheGridEntersTheNeighbouringQuadrantAcrossTheGalaxysEdges) {
  struct Case {
    int qx, qy, x, y;
    uint32_t d;
    int tx, ty;
    const char* off;  // the position off the grid, as the message names it
  };
  // Quadrants run from 1 to 10 and sectors from 1 to 8. Each axis wraps by itself: from quadrant
  // 10-10, sector 8-8, direction 7 leads to quadrant 1-1. In the last case y moves from 3 to 4 but
  // stays on the grid, so only the quadrant's x changes, from 4 to 3.
  for (Case c : {Case{1, 5, 1, 4, 1, 10, 5, "0-4"}, Case{10, 5, 8, 4, 6, 1, 5, "9-4"},
                 Case{5, 1, 4, 1, 3, 5, 10, "4-0"}, Case{5, 10, 4, 8, 4, 5, 1, "4-9"},
                 Case{10, 10, 8, 8, 7, 1, 1, "9-9"}, Case{1, 1, 1, 1, 0, 10, 10, "0-0"},
                 Case{4, 6, 1, 3, 2, 3, 6, "0-4"}}) {
    SCOPED_TRACE(testing::Message() << c.qx << "," << c.qy << " " << c.x << "-" << c.y);
    QuadrantGame t(8, 8);
    t.g.KipicksLeft = 20;
    t.g.QuadX = static_cast<uint8_t>(c.qx);
    t.g.QuadY = static_cast<uint8_t>(c.qy);
    SetQuadrant(t.g, c.tx, c.ty, 2, 1, 4);
    KipickSlot& k = t.KipickIn(1, c.x, c.y, 800, 300, 1, 4);
    KipickStep(t.g, 1, c.d);
    EXPECT_EQ(GetQuadrant(t.g, c.qx, c.qy).kipicks, 0);
    QuadrantCounts there = GetQuadrant(t.g, c.tx, c.ty);
    EXPECT_EQ(there.kipicks, 3);
    EXPECT_EQ(there.bases, 1);
    EXPECT_EQ(there.stars, 4);
    // The slot is emptied, with X = 0, since the Kipick now exists only as one more in the
    // neighbour's count, 2 + 1 = 3. The galaxy's total stays the same.
    EXPECT_EQ(k.X, 0);
    EXPECT_EQ(k.Y, 0);
    EXPECT_EQ(k.Torpedoes, 0);
    EXPECT_EQ(k.Energy, 0);
    EXPECT_EQ(k.Shield, 0);
    EXPECT_EQ(t.g.SectorGrid[c.x][c.y], kEmpty);
    EXPECT_EQ(t.g.KipicksLeft, 20);
    EXPECT_EQ(t.g.KipickDurGrid[c.qx][c.qy], 2);  // as placing its KipickDur left it
    EXPECT_EQ(t.Pending(), "Kipick au " + std::string(c.off) + " sort du secteur");
  }
}

TEST(KipickMove, FullQuadrantTakesNoKipickAndNoneMovesInsideOne) {
  struct Case {
    int neighbour, own;
    uint32_t d;
  };
  // Nine Kipicks fill a quadrant. The first case is refused because the neighbour is full, the
  // second because the Kipick's own quadrant is, even for a step that stays on the grid. The third
  // fills the neighbour from 8 to 9.
  for (Case c : {Case{9, 1, 6}, Case{0, 9, 3}, Case{8, 1, 6}}) {
    SCOPED_TRACE(testing::Message() << c.neighbour << " next door, " << c.own << " here");
    QuadrantGame t(8, 8);
    SetQuadrant(t.g, 6, 5, static_cast<uint8_t>(c.neighbour), 0, 1);
    // One less than wanted, because placing the Kipick on the next line raises the count by one.
    SetQuadrant(t.g, 5, 5, static_cast<uint8_t>(c.own - 1), 0, 1);
    KipickSlot& k = t.KipickIn(1, 8, 3);
    KipickStep(t.g, 1, c.d);
    bool stays = c.neighbour == 9 || c.own == 9;
    // A refused step is paid for like a real one, and its message names the old cell as the new
    // one.
    EXPECT_EQ(k.Energy, stays ? 750 : 0);
    EXPECT_EQ(k.X, stays ? 8 : 0);
    EXPECT_EQ(GetQuadrant(t.g, 5, 5).kipicks, stays ? c.own : c.own - 1);
    EXPECT_EQ(GetQuadrant(t.g, 6, 5).kipicks, stays ? c.neighbour : c.neighbour + 1);
    EXPECT_EQ(t.Pending(), stays ? "Kipick au 8-3 bouge au 8-3" : "Kipick au 9-3 sort du secteur");
    if (stays) {
      EXPECT_EQ(k.Y, 3);
      EXPECT_EQ(t.g.SectorGrid[8][3], kKipick);
      EXPECT_EQ(t.Sector(8, 3), (Cell{t.g.settings.Code_Kipick, 0, 7, false}));
    }
  }
}

// A Kipick at (4, 4) steps right onto (5, 4).
TEST(KipickMove, CollisionLeavesEverythingWhereItWasAndFlashesInALitView) {
  struct Case {
    uint8_t obstacle;
    uint8_t kind;
    bool dark;
    const char* name;
  };
  for (Case c : {Case{kStar, 0, false, "une étoile"}, Case{kBase, 1, false, "une Base"},
                 Case{kKipick, 0, true, "un Kipick"}, Case{kKipickDur, 1, false, "un Kipick Dur"},
                 Case{kEndurci, 0, false, "nous"}, Case{kEndurciProtected, 0, true, "nous"}}) {
    SCOPED_TRACE(testing::Message() << int{c.obstacle} << " kind " << int{c.kind});
    QuadrantGame t(8, 8);
    t.g.ShieldEnergy = 5000;
    if (c.dark) t.Dark();
    if (c.obstacle == kEndurci || c.obstacle == kEndurciProtected) t.Endurci(5, 4);
    if (c.obstacle == kEndurciProtected) t.MegaShield();
    // Only the grid cell is set: the other Kipicks met here have no slot behind them, so the
    // obstacle must be recognised by its code in the grid.
    t.g.SectorGrid[5][4] = c.obstacle;
    KipickSlot& k = t.KipickIn(1, 4, 4, 800, 100, c.kind);
    KipickStep(t.g, 1, 6);
    EXPECT_EQ(k, (KipickSlot{4, 4, 0, 750, 100, c.kind}));
    EXPECT_EQ(t.g.SectorGrid[4][4], c.kind == 1 ? kKipickDur : kKipick);
    EXPECT_EQ(t.g.SectorGrid[5][4], c.obstacle);
    EXPECT_EQ(GetQuadrant(t.g, 5, 5).kipicks, 1);
    EXPECT_EQ(t.script.Now(), c.dark ? 0 : 2000);  // ten flashes of 10 + 10 hundredths
    // Both ship cases use an ordinary Kipick; the damage done by a KipickDur is checked through
    // KipickTurn.
    EXPECT_EQ(t.g.ShieldEnergy, 5000);             // bumping into the ship does not harm it
    EXPECT_EQ(t.g.OtherEnergy, 3000);
    EXPECT_EQ(t.Pending(), "Kipick au 5-4 collisionne avec " + std::string(c.name));
  }
}

TEST(KipickMove, ObstacleNamesInEitherLanguage) {
  struct Case {
    uint8_t code;
    std::string_view french;
    std::string_view english;
  };
  QuadrantGame t(8, 8);
  Language english = catalogue::LanguageNamed("en").value();
  for (Case c : {Case{kStar, "une étoile"_cp, "a star"}, Case{kBase, "une Base"_cp, "a Base"},
                 Case{kKipick, "un Kipick"_cp, "a Kipick"},
                 Case{kKipickDur, "un Kipick Dur"_cp, "a Kipick Dur"},
                 Case{kEndurci, "nous"_cp, "us"}, Case{kEndurciProtected, "nous"_cp, "us"}}) {
    // Without a language the console gives the French names, which are compared in the console's
    // own character set; the English ones are plain ASCII and need no conversion.
    t.con.SetLanguage(nullptr);
    EXPECT_EQ(ObstacleName(t.con, c.code), c.french) << int{c.code};
    t.con.SetLanguage(english);
    EXPECT_EQ(ObstacleName(t.con, c.code), c.english) << int{c.code};
  }
}

}  // namespace
