#include "program/ProgramFlow.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "console/Cp437.h"
#include "console/LanguageChoice.h"
#include "console/ScanCodes.h"
#include "hazards/EndOfGame.h"
#include "screens/Messages.h"
#include "support/TestGame.h"

namespace {

// A game at the typed command prompt.
struct TypedGame : TestGame {
  // A quiet quadrant and a ship in good health, so the end-of-turn passes end nothing.
  TypedGame() {
    g.settings.Commande_Affichage = 1;
    g.settings.Asteroide = 0;
    g.Date = g.settings.DebutGame;
    g.KipicksLeft = 1;
    g.QuadX = g.QuadY = g.SectX = g.SectY = 1;
    g.OtherEnergy = g.ShieldEnergy = 3000;
    g.ShieldRate = 50;
  }
  // Text typed after the last line a test expects to be read: whatever is left unread shows
  // where the game stopped asking.
  void TypeSentinel() { script.TypeLine("99"); }
  bool SentinelUnread() const { return script.PendingActions() == 3; }
};

std::string Repeat(int n, const std::string& s) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(CommandPrompt, TypedModeAsksOnRowTwelveAndEchoesInWhite) {
  struct Case {
    const char* language;
    std::string prompt;
  };
  for (const Case& c : {Case{"fr", "    Commande ? "}, Case{"en", "    Command? "}}) {
    SCOPED_TRACE(c.language);
    TypedGame t;
    t.con.SetLanguage(catalogue::LanguageNamed(c.language).value());
    t.g.RedrawWanted = 1;
    t.script.TypeLine("15");
    CommandPrompt(t.g);
    EXPECT_EQ(t.Row(12), c.prompt + "15" + std::string(40 - c.prompt.size() - 2, ' '));
    EXPECT_EQ(t.At(5, 12), (Cell{'C', 7, 0, false}));
    EXPECT_EQ(t.At(static_cast<int>(c.prompt.size()) + 1, 12), (Cell{'1', 15, 0, false}));
    EXPECT_EQ(t.con.Foreground(), 7);
    EXPECT_EQ(t.g.TurnUsed, 1);
    EXPECT_EQ(t.g.RedrawWanted, 0);
  }
}

TEST(CommandPrompt, PendingMessageStaysAboveTheTypedPrompt) {
  TypedGame t;
  SetPendingMessage(t.g, "Second");
  t.script.TypeLine("15");
  CommandPrompt(t.g);
  // In typed mode the message stays on row 11 while the player types.
  EXPECT_EQ(t.Row(11), std::string(16, ' ') + "Second" + std::string(18, ' '));
  EXPECT_EQ(t.Row(12).substr(0, 17), "    Commande ? 15");
  EXPECT_EQ(t.At(17, 11), (Cell{'S', 14, 1, false}));
  EXPECT_EQ(t.g.PendingMessage.flag, 0);
}

TEST(CommandTable, TurnEffectsOfTheCommandsHandledHere) {
  struct Case {
    uint16_t number;
    uint8_t turnBefore, turnAfter;
  };
  for (Case c : {Case{15, 0, 1}, Case{15, 1, 1}, Case{6, 1, 0}, Case{6, 0, 0}}) {
    TestGame t;
    t.g.TurnUsed = c.turnBefore;
    t.g.ChartShown = 0;
    RunCommand(t.g, c.number);
    EXPECT_EQ(t.g.TurnUsed, c.turnAfter) << c.number;
    if (c.number == 6) {
      EXPECT_EQ(t.g.ChartShown, 1);
    }
  }
}

TEST(CommandChain, PromptsUntilACommandUsesTheTurn) {
  struct Case {
    uint8_t turnBefore;
    std::vector<std::string> lines;  // every one of them is read, nothing more
  };
  for (const Case& c : {
           // Not a command: the summary, and the prompt again.
           Case{0, {"0", "19", "abc", "HELP", "15"}},
           // The redraw gives the turn back whatever it was.
           Case{1, {"6", "15"}},
           // Not quitting leaves the turn as it was.
           Case{0, {"11", "n", "15"}},
           Case{1, {"11", "n"}},
       }) {
    TypedGame t;
    t.g.TurnUsed = c.turnBefore;
    for (const std::string& line : c.lines) {
      if (line == "n")
        t.script.Type("n");
      else
        t.script.TypeLine(line);
    }
    t.TypeSentinel();
    CommandChain(t.g);
    EXPECT_TRUE(t.SentinelUnread()) << c.lines.front();
    EXPECT_EQ(t.g.TurnUsed, 1);
  }
}

// Each command entered brings one end-of-turn pass, and all of them come after the command
// that used the turn: whenever the screen was shown (at every key the game waited for), the date
// had not moved yet. The passes of this quiet game show nothing themselves.
TEST(CommandChain, OnePassPerCommandAllAfterTheLastOne) {
  struct Case {
    std::vector<std::string> lines;  // radar, shield rate 75, pass; or only the pass
    int passes;
    bool scanned;
    uint8_t rate;
  };
  for (const Case& c : {Case{{"3", "9", "75", "15"}, 3, true, 75}, Case{{"15"}, 1, false, 50}}) {
    TypedGame t;
    t.g.TurnUsed = 0;
    const uint16_t start = t.g.Date;
    std::set<uint16_t> datesAsked;
    t.front.onPresent = [&](const Screen&) { datesAsked.insert(t.g.Date); };
    for (const std::string& line : c.lines) t.script.TypeLine(line);
    t.TypeSentinel();
    CommandChain(t.g);
    SCOPED_TRACE(c.lines.front());
    EXPECT_TRUE(t.SentinelUnread());
    EXPECT_EQ(t.g.Date, start + c.passes);
    EXPECT_EQ(datesAsked, std::set<uint16_t>{start});
    EXPECT_EQ(t.g.ChartMemory[2][2], c.scanned);
    EXPECT_EQ(t.g.ShieldRate, c.rate);
    EXPECT_EQ(t.g.TurnUsed, 1);
  }
}

TEST(CommandChain, StopsAtOnceWhenTheGameEndsDuringACommand) {
  TypedGame t;
  t.g.TurnUsed = 0;
  t.g.KipickTable[1] = KipickSlot{2, 1, 0, 1, 0, 0};  // the galaxy's last Kipick, next to us
  t.g.SectorGrid[2][1] = kKipick;
  SetQuadrant(t.g, 1, 1, 1, 0, 0);
  t.script.TypeLine("4");
  t.script.TypeLine("900");
  t.script.Type("ab");  // for the victory screen
  t.TypeSentinel();
  CommandChain(t.g);
  EXPECT_TRUE(t.SentinelUnread()) << "no further prompt";
  EXPECT_EQ(t.g.GameOver, 1);
  EXPECT_EQ(t.g.RedrawWanted, 0) << "no redraw asked or made after the game ended";
  EXPECT_EQ(t.g.Date, t.g.settings.DebutGame) << "no end-of-turn pass";
  ExpectVictoryShownOnce(t.con);
}

TEST(TurnLoop, EscapeReleasedAsTheTurnsLastKeyAbandonsTheGame) {
  // A quadrant without Kipicks keeps the turn used; the quit question's pause lets Escape by.
  TypedGame t;
  t.g.TurnUsed = 1;
  t.script.TypeLine("11");
  t.script.TapAt(200, ScanCodeOfChar('n'), 'n');
  t.script.TapAt(400, scan::kEscape);
  t.TypeSentinel();
  TurnLoop(t.g);
  EXPECT_TRUE(t.SentinelUnread());
  EXPECT_EQ(t.g.GameOver, 0);
}

TEST(TurnLoop, AnyOtherLastKeyPlaysTheNextTurn) {
  TypedGame t;
  t.g.TurnUsed = 1;
  t.script.TypeLine("11");
  t.script.TapAt(200, ScanCodeOfChar('n'), 'n');
  t.TypeSentinel();
  EXPECT_THROW(TurnLoop(t.g), ScriptOutOfInput);
  EXPECT_EQ(t.script.PendingActions(), 0u);
}

// An Escape that closes or cancels a screen is that screen's; one pressed while the game
// pauses, after the screen, is still the turn's last key action.
TEST(TurnLoop, AnEscapeThatClosesAScreenDoesNotAbandonTheGame) {
  struct Case {
    const char* name;
    const char* command;
    std::optional<int64_t> escapeAt;  // a virtual time, or when the game next waits for a key
    bool abandoned;
  };
  const Case cases[] = {
      {"help viewer left with Escape", "13", std::nullopt, false},
      {"Escape while the bomb flies", "18", 800, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TypedGame t;
    t.g.TurnUsed = 1;
    t.g.SectorGrid[1][1] = kEndurci;
    t.script.TypeLine(c.command);
    if (c.escapeAt) {
      t.script.Tap(scan::kRight);
      t.script.TapAt(*c.escapeAt, scan::kEscape, 27);
    } else {
      t.script.Tap(scan::kEscape, 27);
    }
    t.TypeSentinel();
    if (c.abandoned) {
      TurnLoop(t.g);
      EXPECT_TRUE(t.SentinelUnread());
    } else {
      EXPECT_THROW(TurnLoop(t.g), ScriptOutOfInput);
      EXPECT_EQ(t.script.PendingActions(), 0u) << "the next turn read the sentinel";
    }
    EXPECT_EQ(t.g.GameOver, 0);
  }
}

TEST(QuitCommand, OnlyOEndsTheProgram) {
  struct Case {
    uint8_t scan;
    int ch;
    bool exits;
  };
  for (Case c : {Case{ScanCodeOfChar('o'), 'o', true}, Case{ScanCodeOfChar('O'), 'O', true},
                 Case{ScanCodeOfChar('n'), 'n', false}, Case{scan::kEnter, 13, false},
                 Case{scan::kEscape, 27, false}}) {
    TestGame t;
    t.g.TurnUsed = 0;
    t.script.Tap(c.scan, c.ch);
    auto code = t.Run([&] { QuitCommand(t.g); });
    if (c.exits) {
      EXPECT_EQ(code, 0) << c.ch;
      EXPECT_EQ(t.con.Columns(), 80);
      EXPECT_NE(t.Row(1).find("* Nebulox *"), std::string::npos);
    } else {
      EXPECT_EQ(code, std::nullopt) << c.ch;
      EXPECT_EQ(t.Row(11), "Voulez-vous vraiment quitter ? (O/N)    ");
      EXPECT_EQ(t.g.TurnUsed, 0);
    }
    EXPECT_GE(t.script.Now(), 1000) << "the answer comes after a second";
  }
}

TEST(QuitCommand, KeyTypedDuringThePauseIsTheAnswer) {
  TestGame t;
  t.script.TapAt(300, ScanCodeOfChar('o'), 'o');
  EXPECT_EQ(t.Run([&] { QuitCommand(t.g); }), 0);
  EXPECT_EQ(t.script.Now(), 1000);
}

// The key that closes an end screen is let go by: an "n" there does not end the program.
TEST(PlayAgain, AfterAnEndScreenTheQuestionIsBelowItsTextAndItsClosingKeyIsNoAnswer) {
  struct Case {
    const char* screen;
    void (*show)(GameState&);
    const char* keys;
  };
  for (const Case& c : {Case{"victory", VictoryScreen, "an"}, Case{"defeat", DefeatScreen, "n"}}) {
    TestGame t;
    t.script.Type(c.keys);
    c.show(t.g);
    t.script.Tap(ScanCodeOfChar('o'), 'o');
    EXPECT_EQ(t.Run([&] { PlayAgainQuestion(t.g); }), std::nullopt) << c.screen;
    EXPECT_EQ(t.Text(22), "Voulez-vous rejouer ? (O/N)") << c.screen;
    EXPECT_EQ(t.script.PendingActions(), 0u) << c.screen;
  }
}

TEST(PlayAgain, OnlyNEndsTheProgram) {
  struct Case {
    uint8_t scan;
    int ch;
    bool exits;
  };
  for (Case c : {Case{ScanCodeOfChar('n'), 'n', true}, Case{ScanCodeOfChar('N'), 'N', true},
                 Case{ScanCodeOfChar('O'), 'O', false}, Case{ScanCodeOfChar('o'), 'o', false},
                 Case{scan::kEnter, 13, false}, Case{scan::kEscape, 27, false}}) {
    TestGame t;
    t.con.SetScreenMode(80);
    // The end screen waited for a key; its release goes by before the question takes a key.
    t.script.Tap(scan::kSpace, ' ');
    t.con.GetKey();
    t.con.MoveCursor(1, 20);
    t.con.SetForeground(14);
    t.script.Tap(c.scan, c.ch);
    auto code = t.Run([&] { PlayAgainQuestion(t.g); });
    if (c.exits) {
      EXPECT_EQ(code, 0) << c.ch;
    } else {
      EXPECT_EQ(code, std::nullopt) << c.ch;
      EXPECT_EQ(t.Row(20).substr(0, 28), "Voulez-vous rejouer ? (O/N) ");
      EXPECT_EQ(t.At(1, 20).fg, 14);
      EXPECT_EQ(t.con.CursorRow(), 20);
      EXPECT_EQ(t.con.CursorColumn(), 29);
    }
  }
}

// In English the question says Y/N; N still ends the program and any other key plays again.
TEST(PlayAgain, InEnglishTheQuestionSaysYOrN) {
  for (int ch : {'n', 'N', 'y', 'Y', 'o'}) {
    TestGame t;
    t.con.SetLanguage(*catalogue::LanguageNamed("en"));
    t.con.SetScreenMode(80);
    t.script.Tap(scan::kSpace, ' ');
    t.con.GetKey();
    t.con.MoveCursor(1, 20);
    t.script.Tap(ScanCodeOfChar(static_cast<char>(ch)), ch);
    auto code = t.Run([&] { PlayAgainQuestion(t.g); });
    EXPECT_EQ(code, ch == 'n' || ch == 'N' ? std::optional<int>(0) : std::nullopt) << ch;
    if (!code) EXPECT_EQ(t.Row(20).substr(0, 18), "Play again? (Y/N) ");
  }
}

TEST(ProgramExit, ClosingScreenCellByCell) {
  TestGame t;
  auto code = t.Run([&] { ProgramExit(t.g); });
  ASSERT_EQ(code, 0);
  ASSERT_EQ(t.con.Columns(), 80);

  const std::string title = "░▒▓█   * Nebulox *   █▓▒░";
  EXPECT_EQ(t.Row(1), std::string(27, ' ') + title + std::string(28, ' '));
  for (int col = 28; col < 28 + 25; ++col) {
    EXPECT_EQ(t.At(col, 1).fg, 13) << col;
    EXPECT_TRUE(t.At(col, 1).blink) << col;
  }

  auto border = [](const char* l, const char* r) { return l + Repeat(78, "═") + r; };
  auto framed = [](int before, const std::string& text, int after) {
    return "║" + std::string(before, ' ') + text + std::string(after, ' ') + "║";
  };
  const std::string rise = Repeat(5, "░") + Repeat(4, "▒") + Repeat(4, "▓") + Repeat(4, "█");
  const std::string fall = Repeat(4, "█") + Repeat(4, "▓") + Repeat(4, "▒") + Repeat(4, "░");
  const std::string stars = "║    " + rise + std::string(7, ' ') + "* * * * * * * * *" +
                            std::string(6, ' ') + fall + std::string(11, ' ') + "║";
  const std::string shades =
      "║    " + rise + std::string(30, ' ') + fall + std::string(11, ' ') + "║";
  const std::string blank = framed(78, "", 0);
  struct Row {
    int colour;
    std::string text;
  };
  const Row rows[] = {
      {9, border("╔", "╗")},
      {9, blank},
      {9, border("╚", "╝")},
      {12, border("╔", "╗")},
      {12, stars},
      {12, shades},
      {12, stars},
      {12, border("╠", "╣")},
      {15, framed(18, "Dernière mise à jour effectuée le", 27)},
      {15, blank},
      {15, framed(28, "11 Novembre 1997", 34)},
      {15, blank},
      {15, framed(31, "version 1.10", 35)},
      {15, blank},
      {14, border("╠", "╣")},
      {14, blank},
      {14, framed(21, "Hope you will play again one day", 25)},
      {14, blank},
      {14, border("╚", "╝")},
  };
  for (int r = 2; r <= 20; ++r) {
    const Row& want = rows[r - 2];
    EXPECT_EQ(t.Row(r), want.text) << "row " << r;
    for (int col = 1; col <= 80; ++col) {
      const Cell& cell = t.At(col, r);
      ASSERT_EQ(cell.fg, want.colour) << "row " << r << " column " << col;
      ASSERT_EQ(cell.bg, 0) << "row " << r << " column " << col;
      ASSERT_FALSE(cell.blink) << "row " << r << " column " << col;
    }
  }
  EXPECT_EQ(t.Row(21), std::string(80, ' '));
  EXPECT_EQ(t.con.CursorColumn(), 1);
  EXPECT_EQ(t.con.CursorRow(), 21);
  EXPECT_EQ(t.con.Foreground(), 7);
  EXPECT_FALSE(t.con.Blinking());
}

// In English the dates start where the French ones do, the frame filled after them.
TEST(ProgramExit, TheClosingScreenInEnglish) {
  TestGame t;
  t.con.SetLanguage(*catalogue::LanguageNamed("en"));
  ASSERT_EQ(t.Run([&] { ProgramExit(t.g); }), 0);
  EXPECT_EQ(t.Row(10),
            "║" + std::string(18, ' ') + "Last update made on" + std::string(41, ' ') + "║");
  EXPECT_EQ(t.Row(12),
            "║" + std::string(28, ' ') + "November 11, 1997" + std::string(33, ' ') + "║");
  EXPECT_EQ(t.At(20, 10).fg, 15);
}

TEST(ProgramExit, RestoresFontReleasesGridsAndPutsBackTheAlarmHookOnlyWhenUsed) {
  for (uint8_t alarmUsed : {0, 1}) {
    TestGame t;
    std::string called;
    t.g.SavedAlarmHandler = [&] { called = "saved"; };
    t.con.SetAlarmHook([&] { called = "game's"; });
    t.g.AlarmUsed = alarmUsed;
    t.con.DefineGlyph(220, Glyph{0xFF, 0x81});
    SetQuadrant(t.g, 3, 4, 1, 2, 3);
    t.g.KipickDurGrid[3][4] = 2;
    t.g.SectorGrid[2][2] = kStar;

    ASSERT_EQ(t.Run([&] { ProgramExit(t.g); }), 0);
    EXPECT_FALSE(t.con.GlyphRedefined(220));
    EXPECT_EQ(GetQuadrant(t.g, 3, 4).stars, 0);
    EXPECT_EQ(t.g.KipickDurGrid[3][4], 0);
    EXPECT_EQ(t.g.SectorGrid[2][2], kEmpty);
    AlarmHook hook = t.con.ArmAlarm(0, 0, 0, {});
    ASSERT_TRUE(hook);
    hook();
    EXPECT_EQ(called, alarmUsed ? "saved" : "game's");
  }
}

}  // namespace
