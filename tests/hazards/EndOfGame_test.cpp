/*
 * Drives the energy balance and the two end screens with scripted keys, then reads back the game
 * state and the 80-column text. EnergyCheck first shares the energy between ShieldEnergy and
 * OtherEnergy, then may end the game through DefeatScreen or VictoryScreen, and GameOver keeps a
 * later call from showing a screen again. The keys have to be scripted before the call, because a
 * screen that finds none runs out of input. The last test plays the whole program from a settings
 * file to reach a defeat by asteroid.
 */
#include "hazards/EndOfGame.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "config/Config.h"
#include "console/LanguageChoice.h"
#include "console/ScanCodes.h"
#include "support/ScratchDir.h"
#include "support/ScreenRows.h"
#include "support/TestGame.h"

namespace {

constexpr std::string_view kVictoryFirst = "   Nous avons appris votre succès";
constexpr std::string_view kDefeatFirst = "  Vous nous avez fortement déçu";

TEST(EnergyCheck, BalancesTheShieldAndDecidesDefeat) {
  struct Case {
    const char* what;
    int16_t shield, other;
    uint8_t rate, alert;
    uint16_t maxEnergy;
    int16_t wantTotal, wantShield, wantOther;
    bool defeat;
  };
  // The rows fit a step of one hundredth of OtherEnergy, rounded: the shield gains it when below
  // ShieldRate percent of the total and loses it otherwise. With 350 and 350 in economy mode the
  // total is 725 and the target 362.5, so 3.5 rounds to 4, the shield becomes 354 and OtherEnergy
  // takes the remaining 371. A negative OtherEnergy turns the step round: 32700 less -320 would be
  // 33020, held at 32767. Defeat follows a negative OtherEnergy even when the total is positive,
  // as 700 is there.
  const Case cases[] = {
      {"at the target the shield steps down", 300, 300, 50, 0, 600, 600, 297, 303, false},
      {"below it steps back up", 297, 303, 50, 0, 600, 600, 300, 300, false},
      {"economy mode adds 25", 350, 350, 50, 4, 6000, 725, 354, 371, false},
      {"the total is capped at MaxEnergy", 5000, 2000, 50, 0, 6000, 6000, 4980, 1020, false},
      {"rate 0 drains the shield", 100, 900, 0, 0, 6000, 1000, 91, 909, false},
      {"rate 0 stops at an empty shield", 5, 1000, 0, 0, 6000, 1005, 0, 1005, false},
      {"rate 100 fills the shield", 100, 900, 100, 0, 6000, 1000, 109, 891, false},
      {"rate 100 moves nothing below 50", 500, 49, 100, 0, 6000, 549, 500, 49, false},
      {"a negative total is never capped", 0, -1, 50, 0, 6000, -1, 0, -1, true},
      {"a negative step cannot push the shield past its width", 32700, -32000, 50, 0, 6000, 700,
       32767, -32067, true},
      {"a total past the top stops there", 20000, 20000, 50, 0, 65535, 32767, 19800, 12967, false},
      {"a total past the bottom stops there", 1, -32768, 50, 4, 6000, -32742, 329, -32768, true},
  };
  for (const Case& c : cases) {
    TestGame t;
    t.g.ShieldEnergy = c.shield;
    t.g.OtherEnergy = c.other;
    t.g.ShieldRate = c.rate;
    t.g.AlertLevel = c.alert;
    t.g.settings.MaxEnergy = c.maxEnergy;
    // One Kipick left rules out a victory, so GameOver can come only from the energy. A key is
    // typed just for the rows that expect defeat; a screen in another row would find no input.
    t.g.KipicksLeft = 1;
    if (c.defeat) t.script.Type("x");
    EnergyCheck(t.g);
    EXPECT_EQ(t.g.TotalEnergy, c.wantTotal) << c.what;
    EXPECT_EQ(t.g.ShieldEnergy, c.wantShield) << c.what;
    EXPECT_EQ(t.g.OtherEnergy, c.wantOther) << c.what;
    EXPECT_EQ(t.g.GameOver, c.defeat ? 1 : 0) << c.what;
    EXPECT_EQ(RowStarting(t, kDefeatFirst) != 0, c.defeat) << c.what;
    EXPECT_EQ(t.g.RedrawWanted, 1) << c.what;
  }
}

TEST(EnergyCheck, VictoryWhenNoKipickIsLeft) {
  TestGame t;
  t.g.ShieldEnergy = t.g.OtherEnergy = 300;
  t.g.KipicksLeft = 0;
  // The victory screen needs both keys: one ends its first wait and the other must still be
  // waiting when it returns.
  t.script.Type("ab");
  EnergyCheck(t.g);
  EXPECT_EQ(t.g.GameOver, 1);
  EXPECT_NE(RowStarting(t, kVictoryFirst), 0);
}

TEST(EnergyCheck, VictoryAndDefeatAtOnceShowOnlyTheDefeat) {
  TestGame t;
  t.g.OtherEnergy = -1;
  t.g.KipicksLeft = 0;
  t.script.Type("x");  // the defeat's one key; a victory screen after it would want two more
  EnergyCheck(t.g);
  EXPECT_EQ(t.g.GameOver, 1);
  EXPECT_NE(RowStarting(t, kDefeatFirst), 0);
  EXPECT_EQ(RowStarting(t, kVictoryFirst), 0);
  // The defeat screen waits for a key without reading it, so the single key is still there. A
  // victory screen would have flushed it.
  EXPECT_TRUE(t.con.KeyAvailable());
}

TEST(EnergyCheck, AfterTheEndScreenBalancesWithoutAnotherScreen) {
  TestGame t;
  t.con.WriteText("play screen");
  t.g.GameOver = 1;
  t.g.OtherEnergy = -1;
  t.g.KipicksLeft = 0;
  EnergyCheck(t.g);  // no key is scripted: a screen would run out of input
  // Both end screens switch to 80 columns, so 40 columns and the untouched first row show that
  // neither was drawn.
  EXPECT_EQ(t.con.Columns(), 40);
  EXPECT_EQ(Trimmed(t.Row(1)), "play screen");
  EXPECT_EQ(t.g.OtherEnergy, -1);
  EXPECT_EQ(t.g.RedrawWanted, 1);
}

TEST(VictoryScreen, ShowsTheNewsAndLeavesTheSecondKeyForTheNextQuestion) {
  TestGame t;
  t.script.Type("ab");
  VictoryScreen(t.g);
  EXPECT_EQ(t.g.GameOver, 1);
  EXPECT_EQ(t.con.Columns(), 80);
  int first = RowStarting(t, kVictoryFirst);
  ASSERT_NE(first, 0);
  // The letter's first line is indented by three blanks, which puts its first character in column
  // 4.
  EXPECT_EQ(t.At(4, first), (Cell{'N', 7, 0, false}));
  EXPECT_EQ(Trimmed(t.Row(first + 3)),
            "à vous nommer Amiral de toutes les flottes terriennes. Encore Bravo Amiral.");
  EXPECT_EQ(Trimmed(t.Row(first + 4)), "");
  EXPECT_EQ(Trimmed(t.Row(first + 5)),
            "   En ce qui concerne les méchants Kipics, nous venons d'apprendre que");
  EXPECT_EQ(Trimmed(t.Row(first + 14)),
            "L'Empereur lui-même viendra d'ailleurs vous congratuler à ce propos.");
  // The first key ends the wait for any key and is flushed; the second is left waiting.
  ASSERT_TRUE(t.con.KeyAvailable());
  EXPECT_EQ(t.con.GetKey(), 'b');
}

TEST(DefeatScreen, ShowsTheVerdictAndAKeyTypedDuringThePauseEndsIt) {
  TestGame t;
  // The key arrives at 100 ms, inside the pause. It must not cut the pause short, yet it must
  // count for the wait that follows, so the screen ends at 500 ms with the key unread.
  t.script.TapAt(100, ScanCodeOfChar('q'), 'q');
  DefeatScreen(t.g);
  EXPECT_EQ(t.g.GameOver, 1);
  EXPECT_EQ(t.con.Columns(), 80);
  EXPECT_EQ(t.script.Now(), 500);  // the Wait pause, and no longer
  int first = RowStarting(t, kDefeatFirst);
  ASSERT_NE(first, 0);
  EXPECT_EQ(t.At(3, first), (Cell{'V', 7, 0, false}));
  int stupid = first + 9;
  EXPECT_EQ(Trimmed(t.Row(stupid)),
            "stupidité et encore le mot est trop faible pour que nous exprimions ce que nous");
  // The yellow word fills columns 1 to 9 and its trailing blank column 10; the normal colour
  // resumes at column 11.
  EXPECT_EQ(t.At(1, stupid).fg, 14);
  EXPECT_EQ(t.At(10, stupid).fg, 14);
  EXPECT_EQ(t.At(11, stupid).fg, 7);
  EXPECT_EQ(Trimmed(t.Row(first + 13)), "on dénoncera les méfaits du Commandant Prodigue.");
  ASSERT_TRUE(t.con.KeyAvailable());
  EXPECT_EQ(t.con.GetKey(), 'q');
}

// The word in yellow starts the row that the next line ends, in English too.
TEST(DefeatScreen, InEnglishTheYellowWordStartsItsRow) {
  TestGame t;
  t.con.SetLanguage(*catalogue::LanguageNamed("en"));
  t.script.TapAt(100, ScanCodeOfChar('q'), 'q');
  DefeatScreen(t.g);
  int stupid = RowStarting(t, "  You have bitterly") + 9;
  EXPECT_EQ(Trimmed(t.Row(stupid)),
            "stupidity and even that word is too weak for us to express what we");
  EXPECT_EQ(t.At(10, stupid).fg, 14);
  EXPECT_EQ(t.At(11, stupid).fg, 7);
}

TEST(EndScreens, TitlesRowsAndTheCursorForThePlayAgainQuestion) {
  struct Title {
    int row, column;
    std::string_view text;
    int fg;
    bool blink;
  };
  struct Case {
    const char* language;
    void (*screen)(GameState&);
    const char* keys;
    std::string_view first;
    int firstRow;
    std::vector<Title> titles;
  };
  // A title's column is half of 80 less its length, rounded up: the 16 characters of "Bienvenue
  // Amiral" give 32, and the 15 of "Welcome Admiral" give 32.5, so 33. That is why a translation
  // moves a title sideways while its row stays the same.
  const Case cases[] = {
      {"fr",
       VictoryScreen,
       "ab",
       kVictoryFirst,
       5,
       {{3, 32, "Bienvenue Amiral", 3, true}, {21, 30, "Longue vie à l'Amiral", 12, false}}},
      {"fr",
       DefeatScreen,
       "a",
       kDefeatFirst,
       4,
       {{2, 34, "Echec Cuisant", 11, true},
        {19, 34, "Adieu Soldat", 7, false},
        {21, 28, "Appuyer sur une touche...", 7, false}}},
      // In English the letters have as many lines: the titles keep their rows.
      {"en",
       VictoryScreen,
       "ab",
       "   We heard of your success",
       5,
       {{3, 33, "Welcome Admiral", 3, true}, {21, 30, "Long live the Admiral", 12, false}}},
      {"en",
       DefeatScreen,
       "a",
       "  You have bitterly disappointed us",
       4,
       {{2, 33, "Bitter Failure", 11, true},
        {19, 32, "Farewell Soldier", 7, false},
        {21, 33, "Press a key...", 7, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    TestGame t;
    t.con.SetLanguage(*catalogue::LanguageNamed(c.language));
    t.script.Type(c.keys);
    c.screen(t.g);
    EXPECT_EQ(RowStarting(t, c.first), c.firstRow);
    for (const Title& title : c.titles) {
      // The whole row is compared, so anything beside the title fails too. Counting the margin in
      // bytes works because it holds only blanks, even if the title has accents.
      EXPECT_EQ(Trimmed(t.Row(title.row)),
                std::string(title.column - 1, ' ') + std::string(title.text));
      const Cell& cell = t.At(title.column, title.row);
      EXPECT_EQ(cell.fg, title.fg) << title.text;
      EXPECT_EQ(cell.blink, title.blink) << title.text;
    }
    // The cursor must end at the start of the row below the last title, where the next question is
    // written.
    EXPECT_EQ(t.con.CursorColumn(), 1);
    EXPECT_EQ(t.con.CursorRow(), 22);
  }
}

// Tuned settings let one asteroid drive the ship's energy past the bottom of its field: the ship
// is lost on that pass instead of coming back with the energy wrapped to a large positive value.
TEST(EnergyCheck, AShipHitBelowTheFieldsBottomIsLostOnThatPass) {
  // The settings reach the second game only through the file that the first one writes in the
  // scratch folder, so the folder has to outlive both and the writing has to come first.
  support::ScratchDir dir{{.current = true, .pathNowhere = true}};
  {
    TestGame setup;
    setup.g.settings.Commande_Affichage = 1;
    setup.g.settings.Asteroide = 2;
    setup.g.settings.MaxEnergy = 1000;
    setup.g.settings.DefaultBouclier = 0;
    setup.g.settings.Asteroide_ForceMaxi = 60000;
    WriteConfig(setup.g);
  }
  TestGame t;
  // A fixed seed makes the dice repeat, which lets the test look for one exact strength, 40584.
  // That is more than the whole negative range of an int16_t, so a ship with a modest reserve ends
  // below -32768.
  t.g.fixedSeed = 1902;
  for (const char* line : {"1", "1", "15", "6"}) t.script.TypeLine(line);
  bool hit = false, defeat = false, revived = false;
  int otherAtDefeat = 0;
  // Each presented screen is searched as it appears, because later ones overwrite it. OtherEnergy
  // is copied only at the first sight of the defeat title, before play can change it again.
  t.front.onPresent = [&](const Screen& s) {
    for (int r = 1; r <= Screen::kRows; ++r) {
      const std::string row = s.RowText(r);
      hit |= row.find("Bouclier Contre an Asteroid : 40584") != std::string::npos;
      if (!defeat && row.find("Echec Cuisant") != std::string::npos) {
        defeat = true;
        otherAtDefeat = t.g.OtherEnergy;
      }
      revived |=
          row.find("Autre Energie") != std::string::npos && row.find("32440") != std::string::npos;
    }
  };
  // The run may end by using up the script or by the program's exit. Both are expected here, and
  // what the callback recorded is judged afterwards.
  try {
    RunProgram(t.g);
  } catch (const ScriptOutOfInput&) {
  } catch (const ScriptExit&) {
  }
  EXPECT_TRUE(hit) << "the asteroid's hit, its strength shown as drawn";
  EXPECT_TRUE(defeat) << "the defeat screen on the pass of the hit";
  EXPECT_FALSE(revived);
  EXPECT_EQ(otherAtDefeat, -32768);
}

}  // namespace
