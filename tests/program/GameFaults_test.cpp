// The real game in a tmux pane, ended by a signal in each of the states where it waits: its
// terminal comes back in its normal modes and the shell sees 128 + the signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "support/ProgramTest.h"
#include "support/RecordedGame.h"
#include "support/TerminalHarness.h"

namespace {

using harness::TmuxPane;

class GameFaults : public harness::TmuxTest {
 protected:
  // A game in typed mode at its first "Commande ?". before: files put in the folder before the
  // game starts (it keeps what it reads in its journal from the start).
  void StartTypedGame(const std::function<void()>& before = {}) {
    pane = std::make_unique<TmuxPane>();
    WriteTypedModeConfig(pane->Dir());
    if (before) before();
    pane->Line("cd " + pane->Dir());
    pane->Start("");
    ASSERT_TRUE(pane->WaitForText("Alors ?")) << pane->Text();
    pane->Line("2");
    pane->Line("2");
    ASSERT_TRUE(pane->WaitForText("C o m m a n d e   ?")) << pane->Text();
  }
  std::unique_ptr<TmuxPane> pane;
};

TEST_F(GameFaults, EverySignalInEveryWaitRestoresTheTerminal) {
  enum class State { Prompt, Pause, LineInput, Animation };
  struct Case {
    const char* name;
    State state;
  };
  const Case states[] = {{"command prompt", State::Prompt},
                         {"pause after the quit question", State::Pause},
                         {"half-typed number", State::LineInput},
                         {"torpedo's flight", State::Animation}};
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGALRM, SIGSEGV}) {
    for (const Case& c : states) {
      SCOPED_TRACE(testing::Message() << strsignal(sig) << " at the " << c.name);
      StartTypedGame();
      if (HasFatalFailure()) return;
      if (c.state == State::Pause) {
        pane->Line("11");
        ASSERT_TRUE(pane->WaitForText("q u i t t e r")) << pane->Text();
      }
      if (c.state == State::LineInput) {
        pane->Literal("1");
        ASSERT_TRUE(harness::WaitUntil([&] {
          return pane->Text().find("C o m m a n d e   ?   1") != std::string::npos;
        })) << pane->Text();
      }
      if (c.state == State::Animation) {
        pane->Line("5");
        ASSERT_TRUE(pane->WaitForText("T o r p e d o   S e r v i c e")) << pane->Text();
        pane->Line("90");  // eight steps of 20 hundredths: the signal comes while it flies
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
      }
      kill(pane->Pid(), sig);
      std::string rc = "RC=" + std::to_string(128 + sig) + " TTY=same";
      if (sig == SIGSEGV) {
        // The sanitizer build's own handler ends a crash with code 1 once the terminal is back.
        EXPECT_TRUE(pane->WaitForText(" TTY=same", true)) << pane->Text(true);
        std::string text = pane->Text(true);
        EXPECT_TRUE(text.find(rc) != std::string::npos ||
                    text.find("RC=1 TTY=same") != std::string::npos)
            << text;
      } else {
        EXPECT_TRUE(pane->WaitForText(rc, true)) << pane->Text(true);
      }
      EXPECT_EQ(pane->Query("#{alternate_on}"), "0");
    }
  }
}

TEST_F(GameFaults, ResizesInTheMiddleOfAGameLoseNothing) {
  StartTypedGame();
  if (HasFatalFailure()) return;
  pane->Literal("1");  // half a command typed before the terminal shrinks
  pane->Resize(60, 20);
  ASSERT_TRUE(pane->WaitForText("Please enlarge the terminal to at least 80 x 25."))
      << pane->Text();
  for (int i = 0; i < 20; ++i) pane->Resize(i % 2 ? 100 : 50, i % 2 ? 30 : 15);
  pane->Literal("5");  // typed while too small: kept for the game
  pane->Resize(80, 25);
  ASSERT_TRUE(pane->WaitForText("C o m m a n d e   ?   1 5")) << pane->Text();
  pane->Keys({"Enter"});
  // Command 15 passes the turn: the game goes on and asks again.
  ASSERT_TRUE(harness::WaitUntil([&] {
    return pane->Text().find("C o m m a n d e   ?   1 5") == std::string::npos &&
           pane->Text().find("C o m m a n d e   ?") != std::string::npos;
  })) << pane->Text();
  pane->Line("exit");
  EXPECT_TRUE(pane->WaitForText("RC=0 TTY=same", true)) << pane->Text(true);
}

// Shrunk during play, the terminal shows the notice and nothing else of the game.
TEST_F(GameFaults, TheSizeNoticeClearsWhatItDoesNotCover) {
  StartTypedGame();
  if (HasFatalFailure()) return;
  struct Size {
    int width, height;
  };
  for (Size size : {Size{70, 25}, Size{80, 20}, Size{60, 10}}) {
    const std::string now = std::to_string(size.width) + " × " + std::to_string(size.height);
    SCOPED_TRACE(now);
    pane->Resize(size.width, size.height);
    ASSERT_TRUE(pane->WaitForText("(actuellement " + now + ")")) << pane->Text();
    const std::string want[] = {"Nebulox a besoin d'un terminal d'au moins 80 × 25.",
                                "Agrandissez-le, la partie reprendra.",
                                "(actuellement " + now + ")",
                                "Please enlarge the terminal to at least 80 x 25."};
    std::istringstream rows(pane->Text());
    int n = 0;
    for (std::string row; std::getline(rows, row); ++n)
      EXPECT_EQ(row, n < 4 ? want[n] : "") << "row " << n + 1;
    pane->Resize(80, 25);
    ASSERT_TRUE(pane->WaitForText("C o m m a n d e   ?")) << pane->Text();
  }
}

std::string TtyModes(const std::string& tty) {
  return harness::Exec({"stty", "-F", tty, "-a"}).out;
}

// Ctrl-S is a key like the others: the terminal's flow control is off while the game runs, so
// it cannot stop the game's output, and on again once the game has ended.
TEST_F(GameFaults, CtrlSDoesNotFreezeTheGame) {
  StartTypedGame();
  if (HasFatalFailure()) return;
  const std::string tty = pane->Query("#{pane_tty}");
  EXPECT_NE(TtyModes(tty).find(" -ixon"), std::string::npos) << TtyModes(tty);
  pane->Keys({"C-s"});
  pane->Literal("12");
  ASSERT_TRUE(pane->WaitForText("C o m m a n d e   ?   1 2")) << pane->Text();
  pane->Keys({"BSpace", "BSpace"});
  pane->Line("exit");
  EXPECT_TRUE(pane->WaitForText("RC=0 TTY=same", true)) << pane->Text(true);
  EXPECT_NE(TtyModes(tty).find(" ixon"), std::string::npos) << TtyModes(tty);
}

bool Ended(pid_t pid) {
  std::string stat = harness::ReadFile("/proc/" + std::to_string(pid) + "/stat");
  std::size_t close = stat.rfind(')');
  return close == std::string::npos || stat.compare(close + 2, 1, "Z") == 0;
}

// A terminal that takes no more output (its flow control turned on again and stopped, or a
// stalled link) holds the game in a write: a signal still ends it within a few seconds, with
// the tty modes put back and 128 + the signal.
TEST_F(GameFaults, ASignalEndsTheGameOnAStalledTerminal) {
  for (int sig : {SIGTERM, SIGHUP, SIGUSR1}) {
    SCOPED_TRACE(strsignal(sig));
    StartTypedGame();
    if (HasFatalFailure()) return;
    const std::string tty = pane->Query("#{pane_tty}");
    ASSERT_EQ(harness::Exec({"stty", "-F", tty, "ixon"}).Code(), 0);
    pane->Keys({"C-s"});
    pane->Literal("10");  // its echo is the write that never ends
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    pid_t pid = pane->Pid();
    ASSERT_FALSE(Ended(pid));
    kill(pid, sig);
    EXPECT_TRUE(harness::WaitUntil([&] { return Ended(pid); }, 6000)) << "the game is still stuck";
    pane->Keys({"C-q"});
    EXPECT_TRUE(pane->WaitForText("RC=" + std::to_string(128 + sig) + " TTY=same", true))
        << pane->Text(true);
  }
}

// A file-size limit below the size of Nebulox.ini is a write that fails, reported as a full
// disk is: the game ends with 1 and its report, and leaves no temporary file.
TEST_F(GameFaults, AFileSizeLimitIsReportedLikeAFullDisk) {
  for (bool oldFile : {false, true}) {
    SCOPED_TRACE(oldFile ? "an old Nebulox.ini" : "no Nebulox.ini yet");
    pane = std::make_unique<TmuxPane>();
    const std::string ini = pane->Dir() + "/Nebulox.ini", old = "anciens reglages\r\n";
    if (oldFile) std::ofstream(ini, std::ios::binary) << old;
    pane->Line("cd " + pane->Dir() + " && ulimit -f 1");
    pane->Start("", "", "2>" + pane->Dir() + "/err");
    EXPECT_TRUE(pane->WaitForText("RC=1 TTY=same", true)) << pane->Text(true);
    EXPECT_EQ(harness::ReadFile(pane->Dir() + "/err"),
              "I/O error on Nebulox.ini: File too large\n");
    EXPECT_EQ(harness::ReadFile(ini), oldFile ? old : "");
    EXPECT_EQ(access(ini.c_str(), F_OK) == 0, oldFile);
    for (const auto& entry : std::filesystem::directory_iterator(pane->Dir()))
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path() << " left behind";
  }
}

long PeakKb(pid_t pid) {
  std::string status = harness::ReadFile("/proc/" + std::to_string(pid) + "/status");
  std::size_t at = status.find("VmHWM:");
  return at == std::string::npos ? -1 : std::atol(status.c_str() + at + 6);
}

// Control bytes in the help text are glyphs on the screen, never commands to the terminal.
TEST_F(GameFaults, HostileHelpFileShowsItsEscapesAsGlyphs) {
  StartTypedGame([this] {
    std::ofstream(pane->Dir() + "/Nebulox.doc", std::ios::binary) << "Aide piegee\r\n"
                                                                  << "A\x1b[2JB\r\n"
                                                                  << "C\x1b]0;pris\x07"
                                                                     "D\r\n"
                                                                  << "E\x1b"
                                                                     "cF\r\n"
                                                                  << "G\x1b[?1049lH\r\n"
                                                                  << "I\x9b"
                                                                     "2JK\r\n"
                                                                  << "Fin de l'aide\r\n";
  });
  if (HasFatalFailure()) return;
  std::string title = pane->Query("#{pane_title}");
  pane->Line("13");
  ASSERT_TRUE(pane->WaitForText("Fin de l'aide")) << pane->Text();
  const std::string want[] = {"Aide piegee", "A←[2JB", "C←]0;pris•D",  "E←cF",
                              "G←[?1049lH",  "I¢2JK",  "Fin de l'aide"};
  std::istringstream rows(pane->Text());
  std::string row;
  for (const std::string& w : want) {
    std::getline(rows, row);
    EXPECT_EQ(row.substr(0, row.find("  ")), w);
  }
  EXPECT_EQ(pane->Query("#{pane_title}"), title);
  EXPECT_EQ(pane->Query("#{alternate_on}"), "1");
  EXPECT_EQ(pane->Query("#{pane_width}x#{pane_height}"), "80x25");
}

// A help file of a gigabyte, mostly a hole, opens at once: what cannot be shown is not read.
TEST_F(GameFaults, GigabyteHelpFileOpensAtOnceInLittleMemory) {
  StartTypedGame([this] {
    std::string doc = pane->Dir() + "/Nebulox.doc";
    std::ofstream(doc, std::ios::binary) << "Aide immense\r\nPremiere ligne\r\n";
    ASSERT_EQ(truncate(doc.c_str(), 1L << 30), 0);
  });
  if (HasFatalFailure()) return;
  long before = PeakKb(pane->Pid());
  auto start = std::chrono::steady_clock::now();
  pane->Line("13");
  ASSERT_TRUE(pane->WaitForText("Premiere ligne")) << pane->Text();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  // Measured as the growth of the peak, so that the sanitizers' own memory does not count.
  EXPECT_LT(PeakKb(pane->Pid()) - before, 20 * 1024);
}

}  // namespace
