// The terminal front-end as a player meets it: the program runs in a tmux pane (its diagnostic
// screen, as the game modules are not all there yet), keys are typed, the pane is read back.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/Cp437.h"
#include "support/ProgramTest.h"
#include "support/TerminalHarness.h"

namespace {

using harness::LastWideRow;
using harness::PaneCell;
using harness::PaneGrid;
using harness::Text;
using harness::TmuxPane;
using harness::WideRow;

// PC colours keep blue in bit 0 and red in bit 2, ANSI the other way round, so the table swaps
// those two bits: PC 1 (blue) becomes 4, PC 3 becomes 6, while 0, 2, 5 and 7 stay put.
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
// The brightness bit passes through unchanged: PC 14 is 6 + 8, and gives 3 + 8 = 11.
int Ansi(int pc) {
  return kAnsiOfPc[pc & 7] + (pc & 8);
}

// The code indexes the CP437 table unchecked, so it has to lie in 0..255.
std::string Glyph(int code) {
  std::string s;
  cp437::AppendUtf8(s, cp437::kToUnicode[static_cast<std::size_t>(code)]);
  return s;
}

// A cell in PC colours fg on bg; on an 8-colour terminal the bright ones are bold.
void ExpectColours(const PaneCell& c, int fg, int bg, bool sixteen) {
  if (sixteen) {
    EXPECT_EQ(c.fg, Ansi(fg));
  } else {
    // Eight colours leave no room for the brightness bit: PC 14 has to arrive as colour 3 with
    // bold set, PC 6 as colour 3 without it.
    EXPECT_EQ(c.fg, Ansi(fg) & 7);
    EXPECT_EQ(c.bold, fg >= 8);
  }
  EXPECT_EQ(c.bg, Ansi(bg));
}

// The second field of the stat line is the command name in parentheses, which may itself hold
// blanks or parentheses, so splitting starts after the last ')'. Index 0 is then the third field,
// the process state, which puts utime and stime at 11 and 12. A line with too few fields gives -1.
long CpuTicks(pid_t pid) {
  std::string stat = harness::ReadFile("/proc/" + std::to_string(pid) + "/stat");
  std::istringstream rest(stat.substr(stat.rfind(')') + 2));
  std::vector<std::string> fields{std::istream_iterator<std::string>(rest), {}};
  return fields.size() > 12 ? std::stol(fields[11]) + std::stol(fields[12]) : -1;  // utime, stime
}

class Terminal : public harness::TmuxTest {
 protected:
  void SetUp() override {
    TmuxTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be asked for here
    // before a pane is made.
    if (IsSkipped()) return;
    pane = std::make_unique<TmuxPane>();
  }

  // Waits for the first screen, so that keys typed next go to the program and not to the shell. A
  // failed ASSERT leaves only this helper; the calling test goes on.
  void StartSelfTest(const std::string& env = "", const std::string& redirect = "") {
    pane->Start("--selftest-screen", env, redirect);
    ASSERT_TRUE(pane->WaitForText("Appuyez sur une touche")) << pane->Text();
  }
  // Any key leaves the first screen for the key log, in 40 columns.
  void OpenKeyLog() {
    pane->Keys({"x"});
    // In 40 columns each character is followed by a blank column, so the raw pane text shows the
    // title "Touches" spaced out.
    ASSERT_TRUE(pane->WaitForText("T o u c h e s")) << pane->Text();
  }
  // Compares only the last line of the log. Two equal lines in a row could not be told apart, so a
  // test has to type keys whose lines differ from the one before.
  void ExpectLogged(const std::string& line) {
    EXPECT_TRUE(harness::WaitUntil([&] { return LastWideRow(pane->Cells()) == line; }))
        << "want '" << line << "', pane shows '" << LastWideRow(pane->Cells()) << "'";
  }
  // Checks the exit code together with the terminal settings, then that the alternate screen is
  // left and the cursor is visible. The line may have scrolled off, so the history is searched
  // too.
  void ExpectEndedWith(const std::string& rc) {
    EXPECT_TRUE(pane->WaitForText(rc + " TTY=same", true)) << pane->Text(true);
    EXPECT_EQ(pane->Query("#{alternate_on}"), "0");
    EXPECT_EQ(pane->Query("#{cursor_flag}"), "1");
    // The shell reads and echoes lines again.
    pane->Line("echo shell-$((40+2))");
    // The shell works out the sum, so "shell-42" can only be its output; the echo of the typed
    // line holds "$((40+2))" instead.
    EXPECT_TRUE(pane->WaitForText("shell-42")) << pane->Text();
  }

  // Tests that loop over cases assign a new pane here, which destroys the one of the case before.
  std::unique_ptr<TmuxPane> pane;
};

TEST_F(Terminal, FirstScreenShowsEveryColourAndGlyph) {
  struct Case {
    const char* env;
    bool sixteen;
  };
  // The three environments cover sixteen colours, eight colours with bold for the bright ones, and
  // a C locale, in which the glyphs must still arrive as Unicode.
  for (Case c : {Case{"", true}, Case{"TERM=screen", false}, Case{"LC_ALL=C LANG=C", true}}) {
    SCOPED_TRACE(c.env);
    pane = std::make_unique<TmuxPane>();
    StartSelfTest(c.env);
    PaneGrid g = pane->Cells();
    ASSERT_GE(g.size(), 25u);
    ASSERT_EQ(g[0].size(), 80u);
    EXPECT_EQ(Text(g[0]), " Nebulox : essai de l'écran. Appuyez sur une touche.");
    for (const PaneCell& cell : g[0]) ExpectColours(cell, 15, 1, c.sixteen);
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 16; ++fg) {
        // Backgrounds run down from row 2 and foregrounds across from column 9: fg 10 on bg 4 is
        // at row 6, column 19, and shows 'A'.
        const PaneCell& cell =
            g[static_cast<std::size_t>(2 + bg)][static_cast<std::size_t>(9 + fg)];
        SCOPED_TRACE(testing::Message() << "fg " << fg << " bg " << bg);
        // Both fg 1 and fg 9 match bg 1 here, so two cells of each row are checked for their
        // background alone.
        if (!c.sixteen && (fg & 7) == bg) {
          // A glyph in (a brighter shade of) its background's colour: eight colours and 63
          // pairs cannot hold all 64 combinations the screen uses; the background is kept.
          EXPECT_EQ(cell.bg, Ansi(bg));
          continue;
        }
        EXPECT_EQ(cell.ch, std::string(1, "0123456789ABCDEF"[fg]));
        ExpectColours(cell, fg, bg, c.sixteen);
        EXPECT_FALSE(cell.blink);
      }
    EXPECT_EQ(Text(g[11]), "Clignotant");
    EXPECT_TRUE(g[11][0].blink);
    ExpectColours(g[11][0], 14, 0, c.sixteen);
    // The 256 codes stand 64 to a row from row 13 on: code 200 is at row 16, column 8.
    for (int code = 0; code < 256; ++code)
      EXPECT_EQ(g[static_cast<std::size_t>(13 + code / 64)][static_cast<std::size_t>(code % 64)].ch,
                Glyph(code))
          << "code " << code;
    EXPECT_EQ(Text(g[18]), "Accents : éèàçùôâêîûëïü ÉÇ");
    EXPECT_EQ(Text(g[24]), "Ligne 25");
    EXPECT_EQ(pane->Query("#{cursor_flag}"), "0");
  }
}

TEST_F(Terminal, TheScreenTestSpeaksTheGamesLanguage) {
  pane->StartInLocale("--lang en --selftest-screen", "");
  ASSERT_TRUE(pane->WaitForText("Press a key")) << pane->Text();
  PaneGrid g = pane->Cells();
  ASSERT_GE(g.size(), 25u);
  EXPECT_EQ(Text(g[0]), " Nebulox: screen test. Press a key.");
  EXPECT_EQ(Text(g[2]).substr(0, 6), "Back 0");
  EXPECT_EQ(Text(g[11]), "Blinking");
  EXPECT_EQ(Text(g[18]), "Accented letters: éèàçùôâêîûëïü ÉÇ");
  EXPECT_EQ(Text(g[24]), "Row 25");
  pane->Keys({"x"});
  EXPECT_TRUE(pane->WaitForText("K e y s")) << pane->Text();
}

TEST_F(Terminal, FortyColumnCellsAreTwoTerminalColumnsWide) {
  StartSelfTest();
  OpenKeyLog();
  PaneGrid g = pane->Cells();
  ASSERT_EQ(g[0].size(), 80u);
  EXPECT_EQ(WideRow(g[0]), "Touches (Échap : fin, ! : erreur)");
  EXPECT_EQ(Text(g[0], 1, 2), "");  // the second column of every cell is blank...
  for (const PaneCell& cell : g[0]) ExpectColours(cell, 14, 1, true);  // ...in the cell's colours
  // The cursor shows at the model's cursor: after "scan 30 car 97 'a'", model column 19.
  pane->Literal("a");
  ExpectLogged("scan 30 car 97 'a'");
  // The logged line is 18 characters long, so the cursor is in model column 19, counted from 1.
  // tmux counts from 0 and each cell is two columns wide: (19 - 1) * 2 = 36.
  EXPECT_EQ(pane->Query("#{cursor_flag} #{cursor_x} #{cursor_y}"), "1 36 2");
}

TEST_F(Terminal, KeysArriveAsPcScanCodesAndCp437Characters) {
  struct Case {
    std::string key;
    // True sends the key as text, false as a tmux key name such as "Up" or "C-a".
    bool literal;
    std::string logged;
  };
  // A character of -1 marks a key that types none. The accented letters are logged with scan code
  // 0 and their CP437 code, 130 for é.
  const std::vector<Case> cases = {
      {"Up", false, "scan 72 car -1"},    {"Down", false, "scan 80 car -1"},
      {"Left", false, "scan 75 car -1"},  {"Right", false, "scan 77 car -1"},
      {"Home", false, "scan 71 car -1"},  {"End", false, "scan 79 car -1"},
      {"PPage", false, "scan 73 car -1"}, {"NPage", false, "scan 81 car -1"},
      {"IC", false, "scan 82 car -1"},    {"DC", false, "scan 83 car -1"},
      {"Enter", false, "scan 28 car 13"}, {"BSpace", false, "scan 14 car 8"},
      {"Tab", false, "scan 15 car 9"},    {"F1", false, "scan 59 car -1"},
      {"F10", false, "scan 68 car -1"},   {"C-a", false, "scan 30 car 1"},
      {"a", true, "scan 30 car 97 'a'"},  {"Z", true, "scan 44 car 90 'Z'"},
      {"5", true, "scan 6 car 53 '5'"},   {" ", true, "scan 57 car 32 ' '"},
      {"?", true, "scan 53 car 63 '?'"},  {"é", true, "scan 0 car 130 'é'"},
      {"ç", true, "scan 0 car 135 'ç'"},
  };
  StartSelfTest();
  OpenKeyLog();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    if (c.literal)
      pane->Literal(c.key);
    else
      pane->Keys({c.key});
    ExpectLogged(c.logged);
  }
  // Escape ends it at once, so its line is seen on the closing screen, which stays above the
  // shell's next prompt.
  pane->Keys({"Escape"});
  ExpectEndedWith("RC=0");
  std::string history = pane->Text(true);
  std::size_t before =
      history.find("s c a n   0   c a r   1 3 5   ' ç '\ns c a n   1   c a r   2 7\n");
  // If the two log lines are missing, find gives npos, the largest value, and the comparison
  // fails; so this checks both that they are there and that they come before the prompt.
  EXPECT_LT(before, history.find("RC=0")) << history;
}

TEST_F(Terminal, EveryWayOutRestoresTheTerminal) {
  struct Case {
    std::string how;
    int signal;       // sent to the program, or 0 for keys
    const char* key;  // typed, or null
    std::string rc;   // the shell's $? afterwards, or empty when any failure will do
  };
  // A signal handled as an orderly end gives 128 plus its number: 143 for SIGTERM (15), 129 for
  // SIGHUP (1). The cases with an empty rc only have to end with something other than 0.
  std::vector<Case> cases = {{"Escape", 0, "Escape", "RC=0"},
                             {"Ctrl-C", 0, "C-c", "RC=130"},
                             {"SIGTERM", SIGTERM, nullptr, "RC=143"},
                             {"SIGHUP", SIGHUP, nullptr, "RC=129"},
                             {"SIGSEGV", SIGSEGV, nullptr, ""},
                             {"SIGABRT", SIGABRT, nullptr, ""},
                             {"Ctrl-\\", 0, "C-\\", ""}};
  // Every other signal whose default action ends a process ends the game as SIGTERM does.
  for (int sig : {SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
                  SIGTRAP, SIGIO, SIGPWR, SIGSTKFLT, SIGRTMIN, SIGRTMAX})
    cases.push_back({sigabbrev_np(sig) ? sigabbrev_np(sig) : std::to_string(sig), sig, nullptr,
                     "RC=" + std::to_string(128 + sig)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    pane = std::make_unique<TmuxPane>();
    StartSelfTest();
    OpenKeyLog();
    if (c.key) pane->Keys({c.key});
    if (c.signal) kill(pane->Pid(), c.signal);
    if (!c.rc.empty()) {
      ExpectEndedWith(c.rc);
    } else {
      EXPECT_TRUE(pane->WaitForText("TTY=same", true)) << pane->Text(true);
      // Means something only after the wait above: before the shell has printed its result line,
      // "RC=0 " would be absent in any case.
      EXPECT_EQ(pane->Text(true).find("RC=0 "), std::string::npos);
      EXPECT_EQ(pane->Query("#{alternate_on}"), "0");
    }
  }
}

// A closed terminal window ends the game as a hangup does, in whatever state it waits, and
// whether the shell passes the hangup on or keeps it (then only the game itself can notice).
TEST_F(Terminal, TheGameEndsWithItsTerminal) {
  enum class State { FirstScreen, KeyLog, SizeNotice, Suspended, Resuming };
  struct Case {
    const char* name;
    State state;
  };
  const Case states[] = {{"first screen", State::FirstScreen},
                         {"key log", State::KeyLog},
                         {"size notice", State::SizeNotice},
                         {"suspended", State::Suspended},
                         {"resuming", State::Resuming}};
  for (bool shellKeepsHangup : {false, true}) {
    for (const Case& c : states) {
      SCOPED_TRACE(testing::Message()
                   << c.name << (shellKeepsHangup ? ", shell ignores SIGHUP" : ""));
      pane = std::make_unique<TmuxPane>();
      // Has to come before the program starts: a signal the shell ignores is also ignored, at
      // first, in the programs it starts.
      if (shellKeepsHangup) pane->Line("trap '' HUP");
      StartSelfTest();
      if (c.state == State::KeyLog) OpenKeyLog();
      if (c.state == State::SizeNotice) {
        pane->Resize(60, 20);
        ASSERT_TRUE(pane->WaitForText("Please enlarge")) << pane->Text();
      }
      if (c.state == State::Suspended || c.state == State::Resuming) {
        pane->Keys({"C-z"});
        ASSERT_TRUE(pane->WaitForText("Stopped")) << pane->Text();
      }
      // Nothing is waited for after this, so that the terminal goes away while the program is
      // still coming back.
      if (c.state == State::Resuming) pane->Line("fg");
      // Taken while the pane still exists; afterwards the session id is the way to find processes
      // that outlived it.
      pid_t session = pane->Session();
      pane->KillServer();
      bool ended = harness::WaitUntil(
          [&] { return harness::LiveProcessesOfSession(session).empty(); }, 1000);
      std::string left;
      for (pid_t pid : harness::LiveProcessesOfSession(session)) {
        // Only for the failure message: the ticks used in 200 ms tell a process that spins from
        // one that sleeps.
        long before = CpuTicks(pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The arguments in cmdline are separated by NUL bytes, so c_str() keeps just the first,
        // the program's name.
        left += harness::ReadFile("/proc/" + std::to_string(pid) + "/cmdline").c_str();
        left += " (cpu ticks in 200 ms: " + std::to_string(CpuTicks(pid) - before) + ") ";
      }
      EXPECT_TRUE(ended) << "still running: " << left;
    }
  }
}

TEST_F(Terminal, ErrorExitPrintsItsReportAfterRestoring) {
  // The error output goes to a file, so the report can be compared exactly, apart from what the
  // pane shows.
  StartSelfTest("", "2>" + pane->Dir() + "/err");
  OpenKeyLog();
  pane->Literal("!");
  ExpectEndedWith("RC=3");
  EXPECT_EQ(harness::ReadFile(pane->Dir() + "/err"),
            "nebulox: the self-test ended on request with an error exit\n");
  // The last screen is printed again on the shell's screen, in its colours.
  PaneGrid g = pane->Cells();
  // The reprinted screen starts wherever the shell's cursor was, so its title row is searched for.
  auto title = std::find_if(g.begin(), g.end(), [](const std::vector<PaneCell>& row) {
    return WideRow(row) == "Touches (Échap : fin, ! : erreur)";
  });
  ASSERT_NE(title, g.end()) << pane->Text();
  for (std::size_t i = 0; i < 80; ++i) ExpectColours((*title)[i], 14, 1, true);
  EXPECT_EQ(WideRow(*std::next(title, 2)), "scan 2 car 33 '!'");
}

TEST_F(Terminal, CtrlZSuspendsAndTheScreenComesBackOnResume) {
  // Typed straight at the shell, whose job control the test needs for the stop and for "fg".
  pane->Line(std::string(harness::Binary()) + " --lang fr --selftest-screen");
  ASSERT_TRUE(pane->WaitForText("Appuyez sur une touche"));
  pane->Keys({"C-z"});
  ASSERT_TRUE(pane->WaitForText("Stopped")) << pane->Text();
  EXPECT_EQ(pane->Query("#{alternate_on} #{cursor_flag}"), "0 1");
  pane->Line("fg");
  ASSERT_TRUE(pane->WaitForText("Appuyez sur une touche")) << pane->Text();
  EXPECT_EQ(pane->Query("#{alternate_on}"), "1");
  OpenKeyLog();
  pane->Keys({"Escape"});
  ASSERT_TRUE(harness::WaitUntil([&] { return pane->Query("#{alternate_on}") == "0"; }));
  // Typed only once the alternate screen is gone, or the program would take it as keys. After
  // "fg", $? is the exit code of the resumed program.
  pane->Line("echo RC=$?");
  EXPECT_TRUE(pane->WaitForText("RC=0")) << pane->Text();
}

TEST_F(Terminal, TooSmallATerminalPausesThePlayAndLosesNothing) {
  StartSelfTest();
  OpenKeyLog();
  pane->Literal("a");
  ExpectLogged("scan 30 car 97 'a'");
  pane->Resize(60, 20);
  ASSERT_TRUE(pane->WaitForText("Please enlarge the terminal to at least 80 x 25."))
      << pane->Text();
  EXPECT_TRUE(pane->WaitForText("(actuellement 60 × 20)")) << pane->Text();
  pane->Literal("b");  // typed while the game cannot be seen: kept for later
  // That something does not appear cannot be waited for, so the test gives a wrongly handled key a
  // fixed time to show.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(pane->Text().find("scan 48"), std::string::npos);
  pane->Resize(80, 25);
  ExpectLogged("scan 48 car 98 'b'");
  PaneGrid g = pane->Cells();
  EXPECT_EQ(WideRow(g[0]), "Touches (Échap : fin, ! : erreur)");
  EXPECT_EQ(WideRow(g[2]), "scan 30 car 97 'a'");
  // Both log lines are 18 characters long, so the column is 36 as after one key, and the cursor is
  // one row further down.
  EXPECT_EQ(pane->Query("#{cursor_flag} #{cursor_x} #{cursor_y}"), "1 36 3");
}

TEST_F(Terminal, BadEnvironmentsEndWithOneLineAndCode2) {
  struct Case {
    std::string env, redirect, message;
  };
  const std::string err = pane->Dir() + "/err";
  // In French, and in English when the locale asks for it (the env then names the locale).
  for (const Case& c :
       {Case{"-u TERM", "", "nebulox: TERM n'est pas défini"},
        Case{"TERM=no-such-terminal", "",
             "nebulox: le type de terminal « no-such-terminal » est inconnu"},
        Case{"TERM=dumb", "",
             "nebulox: le type de terminal « dumb » ne sait pas placer le curseur"},
        Case{"", ">" + pane->Dir() + "/out", "nebulox: la sortie standard n'est pas un terminal"},
        Case{"-u TERM LANGUAGE=en", "", "nebulox: TERM is not set"},
        Case{"LANGUAGE=en TERM=dumb", "", "nebulox: terminal type 'dumb' cannot place the cursor"},
        Case{"LANG=en_GB.UTF-8", ">" + pane->Dir() + "/out",
             "nebulox: standard output is not a terminal"}}) {
    SCOPED_TRACE(c.env + c.redirect);
    // Removes the result line of the case before, which would otherwise satisfy the wait at once.
    pane->Line("clear");
    // "LANG" is found in LANGUAGE= as well, so the last three cases start this way.
    if (c.env.find("LANG") != std::string::npos)
      pane->StartInLocale("", c.env, c.redirect + " 2>" + err);
    else
      pane->Start("", c.env, c.redirect + " 2>" + err);
    EXPECT_TRUE(pane->WaitForText("RC=2 TTY=same")) << pane->Text();
    std::string text = harness::ReadFile(err);
    // rfind from position 0 can match only at the start, so the text must begin with the message;
    // more may follow on the same line.
    EXPECT_EQ(text.rfind(c.message, 0), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  }
}

TEST_F(Terminal, WaitingForAKeyUsesNoMeasurableCpu) {
  StartSelfTest();
  // Lets the work of starting up finish before the first sample.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  long before = CpuTicks(pane->Pid());
  ASSERT_GE(before, 0);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  long used = CpuTicks(pane->Pid()) - before;
  // Ticks divided by the ticks in two seconds give the share of one processor. At 100 ticks a
  // second, 3 used ticks pass (0.015) and 4 fail (0.02).
  EXPECT_LT(static_cast<double>(used) / (2.0 * static_cast<double>(sysconf(_SC_CLK_TCK))), 0.02);
}

// The bytes the program sent: no raw byte below 32 outside the terminal's own control
// sequences, and a key's echo costs a line's worth, not a screen's.
TEST_F(Terminal, OutputSendsGlyphsAsUnicodeAndOnlyWhatChanged) {
  const std::string stream = pane->Dir() + "/stream";
  // Set up before the program starts, so that the stream also holds the first screen with its
  // glyph table.
  pane->Tmux({"pipe-pane", "-t", "0", "-o", "cat >> " + stream});
  StartSelfTest();
  OpenKeyLog();
  pane->Literal("a");
  ExpectLogged("scan 30 car 97 'a'");
  // The pane can show the line before cat has written it to the file; without the pause, late
  // bytes of 'a' would count towards 'b'.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  std::size_t before = harness::ReadFile(stream).size();
  pane->Literal("b");
  ExpectLogged("scan 48 car 98 'b'");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  std::string sent = harness::ReadFile(stream);
  EXPECT_LT(sent.size() - before, 200u);
  EXPECT_NE(sent.find(Glyph(1) + Glyph(2) + Glyph(3)), std::string::npos);  // ☺☻♥
  std::string stray;
  for (std::size_t i = 0; i < sent.size(); ++i) {
    auto b = static_cast<unsigned char>(sent[i]);
    if (b == 0x1b && i + 1 < sent.size() && sent[i + 1] == '[') {
      // Skips the parameters up to the final byte, 0x40 to 0x7e, and stops on it; the loop's own
      // step moves past. In "ESC [ 1 m" that byte is the 'm'.
      for (i += 2; i < sent.size() && !(sent[i] >= 0x40 && sent[i] <= 0x7e);) ++i;
    } else if (b == 0x1b && i + 1 < sent.size() && (sent[i + 1] == '(' || sent[i + 1] == ')')) {
      // Choosing a character set takes three bytes, such as "ESC ( B": two are skipped here, the
      // third by the loop's step.
      i += 2;
    } else if (b == 0x1b) {
      ++i;
    } else if (b < 32 && b != '\r' && b != '\n' && b != '\b' && b != '\t' && b != 0x0e &&
               b != 0x0f) {
      // Line ends, backspace, tab and the two shifts between character sets (0x0e, 0x0f) are
      // normal terminal output. Another low byte would be a CP437 code sent raw instead of as its
      // glyph.
      stray += std::to_string(b) + " ";
    }
  }
  EXPECT_EQ(stray, "");
}

}  // namespace
