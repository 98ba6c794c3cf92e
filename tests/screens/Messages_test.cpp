/*
 * Writes to the message area on rows 11 to 14 and checks the text, colours, cursor and scripted
 * clock that result. A pending message goes through two steps: SetPendingMessage stores it and
 * raises a flag, then one of two calls shows it, at the prompt or in the Kipick turn, and lowers
 * the flag. Pauses advance the script's clock, so their length is compared as a number.
 */
#include "screens/Messages.h"

#include <gtest/gtest.h>

#include <string>

#include "console/Cp437.h"
#include "console/Text.h"
#include "support/TestGame.h"

namespace {

const std::string kProbeThanks = " Probe vous remercie de votre confiance ";  // 40 characters

// The length is counted in CP437 bytes, one to a column: "Radar Endommagé" counts 15, so 12 before
// it leaves 13 after. The text must fit, as a negative count would become a huge string size.
std::string Padded(int before, const std::string& text, int width = 40) {
  int length = static_cast<int>(cp437::FromUtf8(text).size());
  return std::string(before, ' ') + text + std::string(width - before - length, ' ');
}

TEST(MessageArea, ClearBlanksRowsElevenToFourteenInLightGreyOnBlack) {
  TestGame t;
  t.con.SetForeground(14);
  t.con.SetBackground(1);
  // Rows 10 and 15 are filled too, as borders that the clearing must not touch.
  for (int row = 10; row <= 15; ++row) {
    t.con.MoveCursor(1, row);
    t.con.WriteText(std::string(40, 'x'));
  }
  t.con.SetForeground(14);
  t.con.SetBackground(1);
  ClearMessageArea(t.g);
  EXPECT_EQ(t.Row(10), std::string(40, 'x'));
  for (int row = 11; row <= 14; ++row) {
    EXPECT_EQ(t.Row(row), std::string(40, ' '));
    EXPECT_EQ(t.At(40, row), (Cell{' ', 7, 0, false}));
  }
  EXPECT_EQ(t.Row(15), std::string(40, 'x'));
  EXPECT_EQ(t.con.CursorColumn(), 1);
  EXPECT_EQ(t.con.CursorRow(), 11);
  EXPECT_EQ(t.con.Foreground(), 7);
  EXPECT_EQ(t.con.Background(), 0);
}

TEST(MessageArea, CentredTexts) {
  struct Case {
    int columns;
    std::string text;
    int startColumn;
  };
  // These starts fit (columns - length + 1) / 2, rounded down: 39 / 2 = 19 for "ab", 38 / 2 = 19
  // for "abc" and 70 / 2 = 35 for the eleven characters on 80 columns.
  for (const Case& c : {Case{40, "ab", 19}, Case{40, "abc", 19}, Case{40, std::string(39, 'z'), 1},
                        Case{80, "* Nebulox *", 35}, Case{80, std::string(79, 'z'), 1}}) {
    TestGame t;
    t.con.SetScreenMode(c.columns);
    // WriteCentredWide is given no row and writes on the cursor's, 7 here; the cursor's column
    // must not matter.
    t.con.MoveCursor(3, 7);
    if (c.columns == 40)
      WriteCentred(t.g, 7, c.text);
    else
      WriteCentredWide(t.g, c.text);
    EXPECT_EQ(t.Row(7), Padded(c.startColumn - 1, c.text, c.columns)) << c.text;
    EXPECT_EQ(t.con.CursorColumn(), 1);
    EXPECT_EQ(t.con.CursorRow(), 8);
  }
}

TEST(MessageArea, TextTooWideStartsWhereTheCursorWas) {
  TestGame t;
  // For forty characters the centring gives (40 - 40 + 1) / 2 = 0, which is not a column. The text
  // then lands at the cursor, and the row asked for, 3, stays blank.
  t.con.MoveCursor(1, 11);
  WriteCentred(t.g, 3, kProbeThanks);
  EXPECT_EQ(t.Row(11), kProbeThanks);
  EXPECT_EQ(t.Row(3), std::string(40, ' '));
}

TEST(PendingMessage, AtThePromptInYellowOnBlue) {
  TestGame t;
  t.g.settings.Commande_Affichage = 1;
  // The second message replaces this one; they do not queue.
  SetPendingMessage(t.g, "Premier message"_cp);
  SetPendingMessage(t.g, "Radar Endommagé"_cp);
  ShowPendingMessageAtPrompt(t.g);
  EXPECT_EQ(t.Row(11), Padded(12, "Radar Endommagé"));
  EXPECT_EQ(t.At(13, 11), (Cell{'R', 14, 1, false}));
  EXPECT_EQ(t.At(12, 11), (Cell{' ', 7, 0, false}));
  EXPECT_EQ(t.g.PendingMessage.flag, 0);
  EXPECT_EQ(t.con.Foreground(), 7);
  EXPECT_EQ(t.con.Background(), 0);
  EXPECT_EQ(t.script.Now(), 0) << "no pause in typed mode";

  ShowPendingMessageAtPrompt(t.g);  // shown once only
  EXPECT_EQ(t.Row(11), std::string(40, ' '));
}

TEST(PendingMessage, PausesAtThePromptOnlyInMenuMode) {
  TestGame t;
  t.g.settings.Commande_Affichage = 0;
  // At the prompt a Wait of 80 pauses for 800 ms, ten for each unit.
  t.g.settings.Wait = 80;
  SetPendingMessage(t.g, "Alarme On"_cp);
  ShowPendingMessageAtPrompt(t.g);
  EXPECT_EQ(t.script.Now(), 800);
  ShowPendingMessageAtPrompt(t.g);
  EXPECT_EQ(t.script.Now(), 800) << "no message, no pause";
}

TEST(PendingMessage, FortyCharactersStartAtColumnOneOfRowEleven) {
  TestGame prompt;
  SetPendingMessage(prompt.g, kProbeThanks);
  ShowPendingMessageAtPrompt(prompt.g);
  EXPECT_EQ(prompt.Row(11), kProbeThanks);
  EXPECT_EQ(prompt.At(2, 11), (Cell{'P', 14, 1, false}));

  // A second game, since showing the message in the first one used it up.
  TestGame kipicks;
  SetPendingMessage(kipicks.g, kProbeThanks);
  ShowPendingMessageInKipickTurn(kipicks.g);
  EXPECT_EQ(kipicks.Row(11), kProbeThanks);
  EXPECT_EQ(kipicks.At(2, 11), (Cell{'P', 9, 0, false}));
  EXPECT_EQ(kipicks.Row(12), std::string(40, ' '));
}

TEST(PendingMessage, InTheKipickTurnInLightBlueOnRowTwelve) {
  TestGame t;
  // The Kipick turn pauses half as long as the prompt for the same setting: 50 gives 250 ms, not
  // 500.
  t.g.settings.Wait = 50;
  t.con.SetForeground(4);
  SetPendingMessage(t.g, "Kipick touché"_cp);
  ShowPendingMessageInKipickTurn(t.g);
  EXPECT_EQ(t.Row(12), Padded(13, "Kipick touché"));
  EXPECT_EQ(t.At(14, 12), (Cell{'K', 9, 0, false}));
  EXPECT_EQ(t.g.PendingMessage.flag, 0);
  EXPECT_EQ(t.script.Now(), 250);
  EXPECT_EQ(t.con.Foreground(), 7);

  // A mark in the area, to show that a call with nothing pending does not clear it.
  t.con.MoveCursor(1, 12);
  t.con.WriteText("x");
  ShowPendingMessageInKipickTurn(t.g);  // nothing pending: the area is left as it is
  EXPECT_EQ(t.At(1, 12).ch, 'x');
  EXPECT_EQ(t.script.Now(), 250);
}

}  // namespace
