#include "screens/Help.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "console/LanguageChoice.h"
#include "console/ScanCodes.h"
#include "support/ScratchDir.h"
#include "support/TestGame.h"

namespace {

// Runs each test in a fresh directory holding a help text of the given number of lines.
struct HelpGame : TestGame {
  support::ScratchDir dir{{.current = true}};
  explicit HelpGame(int lines) {
    if (lines < 0) return;
    std::ofstream out("Nebulox.doc", std::ios::binary);
    for (int i = 1; i <= lines; ++i) out << "line " << i << "\r\n";
  }
  int ThumbRow() const {
    for (int r = 1; r <= 24; ++r)
      if (At(79, r).ch == 177 && At(79, r).fg == 9) return r;
    return 0;
  }
};

// The script running out of keys leaves the viewer showing its last page.
void ShowAfter(HelpGame& t, std::initializer_list<uint8_t> keys) {
  for (uint8_t k : keys) t.script.Tap(k);
  EXPECT_THROW(HelpCommand(t.g), ScriptOutOfInput);
}

TEST(HelpViewer, KeysMoveThroughAHundredLines) {
  struct Case {
    std::initializer_list<uint8_t> keys;
    const char* firstLine;
    int thumb;
  };
  for (const Case& c :
       {Case{{scan::kEnd}, "line 77", 23}, Case{{scan::kEnd, scan::kHome}, "line 1 ", 2},
        Case{{scan::kEnd, scan::kDown}, "line 77", 23},
        Case{{scan::kPgDn, scan::kPgDn, scan::kPgDn, scan::kPgDn}, "line 77", 23},
        Case{{scan::kPgDn, scan::kPgUp}, "line 1 ", 2}}) {
    HelpGame t(100);
    ShowAfter(t, c.keys);
    EXPECT_EQ(t.Row(1).substr(0, 7), c.firstLine);
    EXPECT_EQ(t.Row(24).substr(0, 8),
              c.firstLine == std::string("line 77") ? "line 100" : "line 24 ");
    EXPECT_EQ(t.ThumbRow(), c.thumb);
  }
}

TEST(HelpViewer, EscapeReleaseReturnsToThePlayScreen) {
  HelpGame t(10);
  t.g.TurnUsed = 1;
  t.script.Tap(scan::kEnd);
  t.script.Tap(scan::kEscape, 27);
  HelpCommand(t.g);
  EXPECT_EQ(t.con.Columns(), 40);
  EXPECT_EQ(t.g.TurnUsed, 1);
  EXPECT_EQ(t.script.PendingActions(), 0u);
}

TEST(HelpViewer, ShortTextAndScrollBar) {
  HelpGame t(10);
  std::vector<std::string> text;
  for (int i = 1; i <= 10; ++i) text.push_back("line " + std::to_string(i));
  t.con.SetScreenMode(80);
  int top = 5;
  DrawHelpPage(t.g, text, top);
  EXPECT_EQ(top, 1);
  EXPECT_EQ(t.Row(10).substr(0, 7), "line 10");
  EXPECT_EQ(t.Row(11).substr(0, 78), std::string(78, ' '));
  EXPECT_EQ(t.At(79, 1).ch, 30);
  EXPECT_EQ(t.At(79, 24).ch, 31);
  EXPECT_EQ(t.ThumbRow(), 2);
  EXPECT_EQ(t.At(80, 5).ch, ' ');
}

TEST(HelpViewer, FallsBackToTheCopyInstalledWithTheGame) {
  if (!NEBULOX_SOURCE_DATA) GTEST_SKIP() << "a build for packaging: no copy to fall back on yet";
  // No file, a directory, or a pipe of that name: none is a help text.
  for (int kind = 0; kind < 3; ++kind) {
    HelpGame t(-1);
    if (kind == 1) std::filesystem::create_directory("Nebulox.doc");
    if (kind == 2) {
      ASSERT_EQ(mkfifo("Nebulox.doc", 0600), 0);
    }
    ShowAfter(t, {});
    EXPECT_NE(t.Row(1).find("N E B U L O X"), std::string::npos) << kind << ": " << t.Row(1);
  }
}

TEST(HelpViewer, LongFilesStopAtFiveHundredLinesOfEightyColumns) {
  HelpGame t(-1);
  {
    std::ofstream out("Nebulox.doc", std::ios::binary);
    for (int i = 1; i <= 600; ++i)
      out << "line " << i << std::string(200, i == 500 ? 'x' : ' ') << "\n";
  }
  ShowAfter(t, {scan::kEnd});
  EXPECT_EQ(t.Row(24).substr(0, 8), "line 500");
  EXPECT_EQ(t.At(78, 24).ch, 'x');
  EXPECT_EQ(t.Row(1).substr(0, 8), "line 477");
}

// A gigabyte hole after two lines: one endless line of zeros, read no further than can be shown.
TEST(HelpViewer, GigabyteWithoutLineEndsOpensAtOnce) {
  HelpGame t(-1);
  std::ofstream("Nebulox.doc", std::ios::binary) << "Aide\r\nsuite\r\n";
  std::filesystem::resize_file("Nebulox.doc", std::uintmax_t{1} << 30);
  auto start = std::chrono::steady_clock::now();
  ShowAfter(t, {});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(t.Row(2).substr(0, 6), "suite ");
}

TEST(HelpViewer, Utf8TextShownAsItsGlyphs) {
  HelpGame t(-1);
  std::ofstream("Nebulox.doc", std::ios::binary) << "Échap revient au jeu\n\x1b[2J\tfin\n";
  ShowAfter(t, {});
  EXPECT_EQ(t.Row(1).substr(0, 21), "Échap revient au jeu");
  EXPECT_EQ(t.At(1, 2).ch, 27);  // an escape byte is a glyph, never a control sequence
  EXPECT_EQ(t.Row(2).substr(0, 13), "←[2J    fin");  // the tab reaches column 9
}

// The disk, with the files installed with the game in ./installed.
struct InstalledHere : DiskFiles {
  std::vector<std::string> DataDirectories() override { return {"installed"}; }
};

// The text of the game's language wherever it is, before the French one; French when it has none.
TEST(HelpViewer, ShowsTheTextOfTheGameLanguageElseTheFrench) {
  struct Case {
    const char* language;
    std::vector<const char*> files;  // each file holds its own name
    const char* shown;
  };
  const Case cases[] = {
      {"en", {"Nebulox.doc", "Nebulox.en.doc"}, "Nebulox.en.doc"},
      {"en", {"Nebulox.doc", "installed/Nebulox.en.doc"}, "installed/Nebulox.en.doc"},
      {"en", {"Nebulox.doc", "installed/Nebulox.doc"}, "Nebulox.doc"},
      {"en", {"installed/Nebulox.doc"}, "installed/Nebulox.doc"},
      {"fr", {"Nebulox.en.doc", "installed/Nebulox.doc"}, "installed/Nebulox.doc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " game, showing " + c.shown);
    support::ScratchDir dir{{.current = true}};
    std::filesystem::create_directory("installed");
    for (const char* name : c.files) std::ofstream(name, std::ios::binary) << name << "\r\n";
    ScriptFrontend script;
    InstalledHere files;
    Console con(script, files);
    GameState g(con);
    con.SetLanguage(*catalogue::LanguageNamed(c.language));
    EXPECT_THROW(HelpCommand(g), ScriptOutOfInput);
    EXPECT_EQ(con.RowText(1).substr(0, std::string(c.shown).size()), c.shown);
  }
}

TEST(HelpViewer, GlyphsRedefinedAgainOnReturn) {
  HelpGame t(3);
  t.script.Tap(scan::kEscape, 27);
  HelpCommand(t.g);
  EXPECT_TRUE(t.con.GlyphRedefined(220));  // the torpedo drawing
}

}  // namespace
