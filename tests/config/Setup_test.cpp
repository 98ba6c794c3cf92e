/*
 * Plays the setup command from scripted keys: a line of text for Wait, then two choosers that set
 * Commande_Affichage and Existe_Kipick_Dur. The answers have to reach both the settings in memory
 * and Nebulox.ini. All keys are queued before SetupCommand is called, and running out of them
 * throws ScriptOutOfInput, which one test uses to stop at the question and look at the screen.
 */
#include "config/Setup.h"

#include <gtest/gtest.h>

#include "console/LanguageChoice.h"
#include "console/ScanCodes.h"
#include "support/ConfigDir.h"
#include "support/TestGame.h"

namespace {

class SetupTest : public ConfigDirTest {};

TEST_F(SetupTest, ShowsTheWaitAndAsksForTheNewOne) {
  struct Case {
    const char* language;
    std::string heading, question;
  };
  // The setting keeps the name Nebulox.ini gives it in every language.
  for (const Case& c : {Case{"fr", "Valeur actuelle en centiseconde de", "Nouvelle valeur : "},
                        Case{"en", "Current value in centiseconds of", "New value: "}}) {
    SCOPED_TRACE(c.language);
    TestGame t;
    t.con.SetLanguage(catalogue::LanguageNamed(c.language).value());
    t.g.settings.Wait = 50;
    EXPECT_THROW(SetupCommand(t.g), ScriptOutOfInput);  // stopped at the question
    EXPECT_EQ(t.Row(11).substr(0, c.heading.size() + 1), c.heading + " ");
    EXPECT_EQ(t.Row(12).substr(0, 8), "Wait=50 ");
    // Columns count from 1, so in "Wait=50" column 5 is the equals sign and columns 6 and 7 are
    // the digits, which have a colour of their own.
    EXPECT_EQ(t.At(5, 12).fg, 7);
    EXPECT_EQ(t.At(6, 12).fg, 9);
    EXPECT_EQ(t.At(7, 12).fg, 9);
    EXPECT_EQ(t.Row(13).substr(0, c.question.size()), c.question);
    EXPECT_EQ(t.con.CursorColumn(), static_cast<int>(c.question.size()) + 1);
    EXPECT_EQ(t.con.CursorRow(), 13);
    EXPECT_EQ(t.con.Foreground(), 14) << "the answer is echoed in yellow";
  }
}

TEST_F(SetupTest, EachChooserWaitsForAFreshPressAndTheFileFollows) {
  struct Case {
    std::vector<uint8_t> keys;
    uint8_t commande, kipickDur;
    std::string line29, line30;
  };
  // Each Enter closes one chooser. Down and Left both lead from the first choice to the second,
  // and in the last case the second chooser starts on its own first choice, whatever was picked
  // before.
  for (const Case& c : {Case{{scan::kEnter, scan::kEnter},
                             0,
                             0,
                             "Commande_Affichage=ByMenu",
                             "Existe_Kipick_Dur=On"},
                        Case{{scan::kDown, scan::kEnter, scan::kDown, scan::kEnter},
                             1,
                             1,
                             "Commande_Affichage=ByReadNew",
                             "Existe_Kipick_Dur=Off"},
                        Case{{scan::kLeft, scan::kEnter, scan::kEnter},
                             1,
                             0,
                             "Commande_Affichage=ByReadNew",
                             "Existe_Kipick_Dur=On"}}) {
    TestGame t;
    t.g.settings.Commande_Affichage = 1;  // the chooser starts on "Par Menu" all the same
    // Set to 1 so that a result of 0 has to come from the chooser and not from the value already
    // there.
    t.g.settings.Existe_Kipick_Dur = 1;
    t.script.TypeLine("75");
    // Enter comes with its character, 13; the arrow keys pass -1 in that place.
    for (uint8_t k : c.keys) t.script.Tap(k, k == scan::kEnter ? 13 : -1);
    SetupCommand(t.g);
    EXPECT_EQ(t.script.PendingActions(), 0u) << "every key was used";
    EXPECT_EQ(t.g.settings.Wait, 75);
    EXPECT_EQ(t.g.settings.Commande_Affichage, c.commande);
    EXPECT_EQ(t.g.settings.Existe_Kipick_Dur, c.kipickDur);
    std::vector<std::string> lines = CrLfLines(Slurp("Nebulox.ini"));
    ASSERT_EQ(lines.size(), 183u);
    EXPECT_EQ(lines[5], "Wait=75");
    EXPECT_EQ(lines[28], c.line29);
    EXPECT_EQ(lines[29], c.line30);
  }
}

TEST_F(SetupTest, ANewWaitThatIsNoNumberIsZero) {
  TestGame t;
  // The text is not a number and gives 0; the old Wait is not kept. The two Enters then accept the
  // first choice of both choosers.
  t.script.TypeLine("vite");
  t.script.Tap(scan::kEnter, 13);
  t.script.Tap(scan::kEnter, 13);
  SetupCommand(t.g);
  EXPECT_EQ(t.g.settings.Wait, 0);
  EXPECT_EQ(CrLfLines(Slurp("Nebulox.ini"))[5], "Wait=0");
}

}  // namespace
