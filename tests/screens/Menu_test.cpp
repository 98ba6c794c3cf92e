/*
 * Runs the command menu, the command summary and the quit question against a scripted keyboard,
 * then reads characters and colours back from the console's cells. Keys are queued before the
 * call, because CommandMenu goes on reading until a command is chosen. When the script runs dry it
 * throws ScriptOutOfInput, and the tests use that to stop the menu between two keys and look at
 * it. The highlight is searched for by its colours, so the same search serves the title bar and
 * the items. The English tests set the console's language before drawing.
 */
#include "screens/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/Cp437.h"
#include "console/LanguageChoice.h"
#include "console/ScanCodes.h"
#include "screens/Quit.h"
#include "support/TestGame.h"

namespace {

constexpr uint8_t kBlack = 0, kGreen = 2, kCyan = 3, kLightGrey = 7, kYellow = 14;

// Row 0 with an empty text stands for "no highlight found"; the search starts at row 11, so a real
// highlight cannot look the same.
struct Highlight {
  int row = 0;
  std::string text;
  bool operator==(const Highlight&) const = default;
};

// GoogleTest prints both sides of a failed EXPECT_EQ through this operator; without it a mismatch
// would show as raw bytes.
std::ostream& operator<<(std::ostream& os, const Highlight& h) {
  return os << "row " << h.row << " \"" << h.text << "\"";
}

// The highlighted cells of rows 11..lastRow, columns 1..lastCol: the row they are on, their text.
// Only cells the menu itself writes are looked at: the message area is cleared by another module.
Highlight HighlightedIn(const TestGame& t, int lastRow, int lastCol) {
  // The first row with a matching cell wins. Row 11 holds the first item as well as the titles, so
  // the same row can mean either, and the caller's text tells them apart.
  for (int row = 11; row <= lastRow; ++row) {
    std::string s;
    for (int col = 1; col <= lastCol; ++col)
      if (t.At(col, row).fg == kYellow && t.At(col, row).bg == kCyan)
        s += static_cast<char>(t.At(col, row).ch);
    // A cell holds one CP437 byte, while the expected literals are UTF-8, so the collected run is
    // converted as a whole. Trailing blanks are kept: "Données " is highlighted with its space.
    if (!s.empty()) return {row, cp437::ToUtf8(s)};
  }
  return {};
}

// The five French titles with their separating spaces take 37 columns: 9 + 5 + 9 + 8 + 6.
Highlight HighlightedTitle(const TestGame& t) {
  return HighlightedIn(t, 11, 37);
}
Highlight HighlightedItem(const TestGame& t, int width) {
  return HighlightedIn(t, 14, width);
}

// The column's title at (30, 11) in yellow on green.
void ExpectColumnTitle(const TestGame& t, std::string_view utf8) {
  // Converted first so that one byte is one column. The é of "Données " takes two bytes in UTF-8
  // and would shift the letters after it. The cast to uint8_t below keeps bytes above 127 from
  // turning negative where char is signed.
  std::string title = cp437::FromUtf8(utf8);
  for (std::size_t i = 0; i < title.size(); ++i)
    EXPECT_EQ(t.At(30 + int(i), 11), (Cell{uint8_t(title[i]), kYellow, kGreen, false})) << utf8;
}

void Press(TestGame& t, const std::vector<uint8_t>& keys) {
  // Enter is sent with character 13, the other keys with -1. Escape, which goes with 27, is tapped
  // directly on the script by its own test.
  for (uint8_t k : keys) t.script.Tap(k, k == scan::kEnter ? 13 : -1);
}

// The menu after the keys, left waiting for the next one.
void MenuAfter(TestGame& t, const std::vector<uint8_t>& keys) {
  Press(t, keys);
  // CommandMenu returns once a command is chosen, so running out of input proves it was still
  // waiting. The screen stays as the last key left it.
  EXPECT_THROW(CommandMenu(t.g), ScriptOutOfInput);
}

using namespace scan;

TEST(Menu, DrawsTheTitleBarWithTheCurrentColumnHighlighted) {
  TestGame t;
  // Columns count from 1, so 4 is Données; item 0 puts the highlight on the title bar.
  DrawMenu(t.g, 4, 0);
  // Row gives UTF-8: the 37 columns of titles fill 38 bytes because of the é.
  EXPECT_EQ(t.Row(11).substr(0, 38), "Vaisseau Arme Bouclier Données Config");
  EXPECT_EQ(HighlightedTitle(t), (Highlight{11, "Données "}));
  // Données and its space cover columns 24 to 31; the cells on both sides, 23 and 32, must stay
  // plain.
  EXPECT_EQ(t.At(23, 11), (Cell{' ', kLightGrey, kBlack, false}));
  EXPECT_EQ(t.At(32, 11), (Cell{'C', kLightGrey, kBlack, false}));
  EXPECT_EQ(t.con.Foreground(), kLightGrey);
  EXPECT_EQ(t.con.Background(), kBlack);
}

TEST(Menu, DrawsTheItemsOfAColumnUnderItsTitle) {
  TestGame t;
  // Item n stands on row 10 + n, so item 2 of Bouclier is on row 12.
  DrawMenu(t.g, 3, 2);
  const char* items[4] = {"Changer le taux", "MégaShield     ", "Computer       ",
                          "               "};
  // Sixteen bytes are enough for the 15 columns of an item even when it holds an é, and finding
  // the item at 0 tests it as a prefix of them.
  for (int row = 11; row <= 14; ++row)
    EXPECT_EQ(t.Row(row).substr(0, 16).find(items[row - 11]), 0u);
  EXPECT_EQ(HighlightedItem(t, 15), (Highlight{12, "MégaShield     "}));
  EXPECT_EQ(t.At(15, 14), (Cell{' ', kLightGrey, kBlack, false}));
  ExpectColumnTitle(t, "Bouclier ");
  EXPECT_EQ(t.con.Foreground(), kLightGrey);
  EXPECT_EQ(t.con.Background(), kBlack);
}

TEST(Menu, ArrowsMoveTheHighlight) {
  // An empty title: the highlight is on the title bar.
  struct Case {
    const char* name;
    std::vector<uint8_t> keys;
    Highlight want;
    const char* title;
  };
  // The menu starts on the Vaisseau title. For "Down from Computer", two Rights reach Bouclier,
  // three Downs reach row 13, and the fourth passes the blank item of row 14 and lands on row 11.
  // For "into an empty item", Up gives item 4, which Arme keeps, but in Bouclier item 4 is blank
  // and the first is taken instead.
  const std::vector<Case> cases = {
      {"Down opens the first item", {kDown}, {11, "Moteur         "}, "Vaisseau "},
      {"Up opens the fourth item", {kUp}, {14, "Passer son tour"}, "Vaisseau "},
      {"Up skips an empty fourth item",
       {kRight, kRight, kUp},
       {11, "Changer le taux"},
       "Bouclier "},
      {"Up in Données", {kLeft, kLeft, kUp}, {11, "Radar             "}, "Données "},
      {"Down from Computer skips the empty item",
       {kRight, kRight, kDown, kDown, kDown, kDown},
       {11, "Changer le taux"},
       "Bouclier "},
      {"Down from the fourth item wraps", {kUp, kDown}, {11, "Moteur         "}, "Vaisseau "},
      {"Up from the first item goes to the title bar", {kDown, kUp}, {11, "Vaisseau "}, ""},
      {"Left from Vaisseau wraps to Config", {kLeft}, {11, "Config"}, ""},
      {"Right from Config wraps to Vaisseau", {kLeft, kRight}, {11, "Vaisseau "}, ""},
      {"a column change keeps the row",
       {kDown, kDown, kDown, kRight},
       {13, "Atomic Bomb  "},
       "Arme "},
      {"into an empty item lands on the first",
       {kUp, kRight, kRight},
       {11, "Changer le taux"},
       "Bouclier "},
      {"Enter on the title bar starts again", {kRight, kRight, kEnter}, {11, "Vaisseau "}, ""},
      {"other keys change nothing",
       {kDown, kSpace, kPgDn, kHome},
       {11, "Moteur         "},
       "Vaisseau "},
  };
  for (const Case& c : cases) {
    // A new game for each case, so that the menu and the script start afresh.
    TestGame t;
    MenuAfter(t, c.keys);
    if (*c.title) {
      // The wanted text gives the width to search, in columns: 15 for "Moteur" with its padding.
      // The column's title on row 11 is not mistaken for the item because its background is green.
      int width = int(cp437::FromUtf8(c.want.text).size());
      EXPECT_EQ(HighlightedItem(t, width), c.want) << c.name;
      ExpectColumnTitle(t, c.title);
    } else {
      EXPECT_EQ(HighlightedTitle(t), c.want) << c.name;
    }
  }
}

TEST(Menu, EnterGivesTheCommandOfTheItem) {
  struct Case {
    std::vector<uint8_t> keys;
    uint16_t number;
  };
  // Right three times and Up reaches Données, whose first item, Radar, is command 3. Left and Up
  // reaches the fourth item of Config, the alarm, 17. In the last case Enter on the Arme title
  // sends the menu back to Vaisseau, so Down and Enter give 1 and not an Arme command.
  for (const Case& c :
       {Case{{kDown, kDown, kEnter}, 2}, Case{{kRight, kRight, kRight, kUp, kEnter}, 3},
        Case{{kLeft, kUp, kEnter}, 17}, Case{{kRight, kDown, kDown, kDown, kEnter}, 18},
        Case{{kRight, kEnter, kDown, kEnter}, 1}}) {
    TestGame t;
    Press(t, c.keys);
    EXPECT_EQ(CommandMenu(t.g), c.number);
    // A key left over would mean that the menu had returned before the final Enter.
    EXPECT_EQ(t.script.PendingActions(), 0u);
  }
}

TEST(Menu, HoldingAKeyMovesOnce) {
  TestGame t;
  // Down stays pressed for 1990 ms. A second move would reach item 2 and give command 2.
  t.script.PressAt(10, kDown);
  t.script.ReleaseAt(2000, kDown);
  t.script.TapAt(2100, kEnter, 13);
  EXPECT_EQ(CommandMenu(t.g), 1);
}

// Releasing Escape asks whether to quit; any answer but "o" goes back to where the menu was.
TEST(Menu, EscapeReleaseAsksToQuitAndTheMenuGoesOn) {
  TestGame t;
  // This stops on the second item of Arme, command 5; getting 5 at the end shows that both column
  // and item outlived the question.
  Press(t, {kRight, kDown, kDown});
  t.script.Tap(kEscape, 27);
  // The letter answers the quit question; the Enter after it is for the menu.
  t.script.Type("n");
  t.script.Tap(kEnter, 13);
  EXPECT_EQ(CommandMenu(t.g), 5);
}

TEST(CommandSummary, ListsTheCommandsOverTheChart) {
  TestGame t;
  // The # marks show up wherever the summary fails to blank its area. Row 11 lies just below that
  // area and must keep them.
  for (int row = 1; row <= 11; ++row) {
    t.con.MoveCursor(1, row);
    t.con.WriteText(std::string(40, '#'));
  }
  // Set to 1 beforehand so that the 0 checked at the end is the summary's own doing.
  t.g.TurnUsed = 1;
  CommandSummary(t.g);
  const std::vector<std::string> lines = {
      " 1=Moteur           10=Dommage",         " 2=Duration         11=Quitter",
      " 3=Radar            12=Changer Vitesse", " 4=Laser            13=Aide",
      " 5=Torpille         14=Méga Shield",     " 6=Tableau          15=Passer son tour",
      " 7=Computer         16=Life Consume",    " 8=Probe            17=Alarme",
      " 9=Taux du bouclier 18=Atomic Bombe"};
  for (int row = 2; row <= 10; ++row) {
    std::string want = lines[row - 2];
    // Pads to 40 columns, not 40 bytes. The Méga Shield line has 35 bytes for 34 columns, so it
    // grows to 35 + 40 - 34 = 41 bytes.
    want.resize(want.size() + 40 - cp437::FromUtf8(want).size(), ' ');
    EXPECT_EQ(t.Row(row), want) << row;
    EXPECT_EQ(t.At(2, row).fg, kLightGrey);
  }
  // Row 1 holds only the centred title (columns 10 to 29), in green.
  EXPECT_EQ(t.Row(1), std::string(9, ' ') + "Résumé des commandes" + std::string(11, ' '));
  EXPECT_EQ(t.At(10, 1).fg, 2);
  EXPECT_EQ(t.Row(11), std::string(40, '#'));
  EXPECT_EQ(t.g.TurnUsed, 0);
}

}  // namespace

namespace {

// The lookup's result is dereferenced without a check, so "en" must be a language the catalogue
// knows.
catalogue::Language English() {
  return *catalogue::LanguageNamed("en");
}

// In English each title and item stands where the French one does, as wide.
TEST(Menu, InEnglishTheTitlesAndItemsKeepTheirPlaces) {
  TestGame t;
  t.con.SetLanguage(English());
  DrawMenu(t.g, 4, 0);
  // "Ship" is padded to the nine columns of "Vaisseau ", and so on, which keeps Config at column
  // 32.
  EXPECT_EQ(t.Row(11).substr(0, 38), "Ship     Arms Shield   Data    Config ");
  EXPECT_EQ(HighlightedTitle(t), (Highlight{11, "Data    "}));
  // Drawn over the first menu on the same screen, so this also shows that the items cover the
  // titles.
  DrawMenu(t.g, 5, 3);
  const char* items[4] = {"Quit              ", "Change Setup      ", "Show the Help    ",
                          "Change the Alarm "};
  for (int row = 11; row <= 14; ++row) EXPECT_EQ(t.Row(row).find(items[row - 11]), 0u) << row;
  EXPECT_EQ(HighlightedItem(t, 17), (Highlight{13, "Show the Help    "}));
  ExpectColumnTitle(t, "Config");
}

TEST(CommandSummary, InEnglish) {
  TestGame t;
  t.con.SetLanguage(English());
  CommandSummary(t.g);
  // Fifteen letters start at column 13, where the French title, of twenty, starts at 10.
  EXPECT_EQ(t.Row(1), std::string(12, ' ') + "Command summary" + std::string(13, ' '));
  EXPECT_EQ(t.Text(2), " 1=Engine           10=Damage");
  EXPECT_EQ(t.Text(7), " 6=Board            15=Skip your turn");
  EXPECT_EQ(t.Text(10), " 9=Shield rate      18=Atomic Bomb");
}

// The quit question takes O in French and Y in English, in either case; the other letter is a no.
TEST(Quit, TheQuestionTakesTheYesOfTheLanguage) {
  struct Case {
    const char* language;
    const char* answer;
    bool quits;
  };
  for (const Case& c :
       {Case{"fr", "o", true}, Case{"fr", "O", true}, Case{"fr", "y", false}, Case{"en", "y", true},
        Case{"en", "Y", true}, Case{"en", "o", false}, Case{"en", "n", false}}) {
    SCOPED_TRACE(std::string(c.language) + " " + c.answer);
    TestGame t;
    t.con.SetLanguage(*catalogue::LanguageNamed(c.language));
    t.script.Type(c.answer);
    bool quit = false;
    // A yes leaves QuitCommand by throwing ScriptExit, a no by returning, so the catch is what
    // tells them apart.
    try {
      QuitCommand(t.g);
    } catch (const ScriptExit&) {
      quit = true;
    }
    EXPECT_EQ(quit, c.quits);
    // The language is turned into a std::string for the comparison below, since comparing two char
    // pointers would compare addresses.
    if (!quit)  // (a quit draws the closing screen over it)
      EXPECT_EQ(t.Text(11), c.language == std::string("en")
                                ? "Do you really want to quit? (Y/N)"
                                : "Voulez-vous vraiment quitter ? (O/N)");
  }
}

}  // namespace
