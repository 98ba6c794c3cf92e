// The real game in a tmux pane, ended by a signal in each of the states where it waits: its
// terminal comes back in its normal modes and the shell sees 128 + the signal.
#include <signal.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "TerminalHarness.h"

namespace {

using harness::TmuxPane;

class GameFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!harness::Binary()) GTEST_SKIP() << "NEBULOX_BINARY is not set";
    if (!harness::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
  // A game in typed mode at its first "Commande ?": the default settings file the game writes,
  // with its command line switched to typed numbers.
  void StartTypedGame() {
    pane = std::make_unique<TmuxPane>();
    pane->Line("cd " + pane->Dir());
    pane->Start("");
    ASSERT_TRUE(pane->WaitForText("Alors ?")) << pane->Text();
    kill(pane->Pid(), SIGTERM);
    ASSERT_TRUE(pane->WaitForText("RC=143", true)) << pane->Text(true);
    std::ifstream in(pane->Dir() + "/Nebulox.ini", std::ios::binary);
    std::stringstream out;
    int n = 0;
    for (std::string line; std::getline(in, line);)
      out << (++n == 29 ? std::string("Commande_Affichage=ByReadNew\r") : line) << "\n";
    ASSERT_GE(n, 29);
    std::ofstream(pane->Dir() + "/Nebulox.ini", std::ios::binary) << out.str();
    pane->Line("clear");
    pane->Start("");
    ASSERT_TRUE(pane->WaitForText("Alors ?")) << pane->Text();
    pane->Line("2");
    pane->Line("2");
    ASSERT_TRUE(pane->WaitForText("C o m m a n d e   ?")) << pane->Text();
  }
  std::unique_ptr<TmuxPane> pane;
};

TEST_F(GameFaults, EverySignalInEveryWaitRestoresTheTerminal) {
  enum class State { Prompt, Pause, LineInput };
  struct Case {
    const char* name;
    State state;
  };
  const Case states[] = {{"command prompt", State::Prompt},
                         {"pause after the quit question", State::Pause},
                         {"half-typed number", State::LineInput}};
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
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
      kill(pane->Pid(), sig);
      std::string rc = "RC=" + std::to_string(128 + sig) + " TTY=same";
      EXPECT_TRUE(pane->WaitForText(rc, true)) << pane->Text(true);
      EXPECT_EQ(pane->Query("#{alternate_on}"), "0");
    }
  }
}

}  // namespace
