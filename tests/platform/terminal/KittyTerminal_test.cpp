// The front-end in a terminal that speaks the kitty keyboard protocol: real releases in the
// key log of the diagnostic screen, the reports popped on every way out and pushed again after
// a suspension; and a terminal that answers nothing, which costs no hang and no stray key.
#include "support/KittyTerminal.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/ProgramTest.h"

namespace {

using harness::KittyKey;
using harness::KittyTerminal;
using harness::TmuxPane;

constexpr int kPress = 1, kRepeat = 2, kRelease = 3;
constexpr int kShift = 2, kCtrl = 5;  // modifiers + 1

class KittyProtocol : public harness::TmuxTest {
 protected:
  void Start(bool answers = true) {
    term.reset();
    pane = std::make_unique<TmuxPane>();
    term = std::make_unique<KittyTerminal>(*pane, answers);
    term->Start({"--lang", "fr", "--selftest-screen"});
    ASSERT_TRUE(pane->WaitForText("Appuyez sur une touche")) << pane->Text();
  }
  // Any key leaves the first screen for the key log; its release goes with the press.
  void OpenKeyLog(const std::string& key = KittyKey('x') + KittyKey('x', kRelease)) {
    term->Send(key);
    ASSERT_TRUE(pane->WaitForText("T o u c h e s")) << pane->Text();
  }
  // The key log's lines, below its title.
  std::vector<std::string> Log() const {
    std::vector<std::string> lines;
    harness::PaneGrid g = pane->Cells();
    for (std::size_t r = 2; r < g.size(); ++r)
      if (!harness::WideRow(g[r]).empty()) lines.push_back(harness::WideRow(g[r]));
    return lines;
  }
  bool WaitForLog(std::size_t lines) const {
    return harness::WaitUntil([&] { return Log().size() >= lines; });
  }

  std::unique_ptr<TmuxPane> pane;
  std::unique_ptr<KittyTerminal> term;
};

TEST_F(KittyProtocol, KeysComeWithTheirRealReleases) {
  Start();
  EXPECT_EQ(term->Modes(), "push 27");
  OpenKeyLog();
  const std::vector<std::pair<std::string, std::string>> keys = {
      {KittyKey('a', kPress, 'a'), "scan 30 car 97 'a'"},
      {KittyKey('a', kRepeat, 'a'), "scan 30 car 97 'a'"},
      {KittyKey('a', kRelease), "scan 158 car -1"},
      {"\x1b[A", "scan 72 car -1"},
      {"\x1b[1;1:3A", "scan 200 car -1"},
      {"\x1b[6~", "scan 81 car -1"},
      {"\x1b[6;1:3~", "scan 209 car -1"},
      {KittyKey(13), "scan 28 car 13"},
      {KittyKey(13, kRelease), "scan 156 car -1"},
      {KittyKey(57441, kPress, 0, kShift), "scan 42 car -1"},
      {KittyKey('2', kPress, '@', kShift), "scan 3 car 64 '@'"},
      {KittyKey(57441, kRelease), "scan 170 car -1"},
  };
  std::vector<std::string> want;
  for (const auto& [bytes, logged] : keys) {
    term->Send(bytes);
    want.push_back(logged);
    ASSERT_TRUE(WaitForLog(want.size())) << pane->Text();
  }
  EXPECT_EQ(Log(), want);
  term->Send(KittyKey(27));
  EXPECT_EQ(term->WaitExit(), 0);
  EXPECT_EQ(term->Modes(), "push 27, pop");
}

TEST_F(KittyProtocol, EveryWayOutPopsTheReports) {
  struct Case {
    const char* how;
    std::string key;  // sent, or empty
    int signal;       // sent to the program, or 0
    int code;         // its exit code, or -1 when any failure will do
  };
  const std::vector<Case> cases = {
      {"Escape", KittyKey(27), 0, 0},
      {"error exit", KittyKey('1', kPress, '!', kShift), 0, 3},
      {"Ctrl-C", KittyKey('c', kPress, 0, kCtrl), 0, 130},
      {"SIGTERM", "", SIGTERM, 143},
      {"Ctrl-\\", KittyKey('\\', kPress, 0, kCtrl), 0, -1},
      {"SIGSEGV", "", SIGSEGV, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Start();
    OpenKeyLog();
    if (!c.key.empty()) term->Send(c.key);
    if (c.signal) kill(term->Pid(), c.signal);
    int status = term->WaitExit();
    ASSERT_NE(status, -1) << "still running";
    if (c.code >= 0) {
      EXPECT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), c.code);
    } else {
      EXPECT_NE(status, 0);
    }
    EXPECT_EQ(term->Modes(), "push 27, pop");
    EXPECT_TRUE(harness::WaitUntil([&] { return pane->Query("#{alternate_on}") == "0"; }));
  }
}

// Ctrl-Z, a key under the protocol, suspends as the terminal's own would. The program runs
// in a session of its own here, where a stop is not kept, so it comes back at once.
TEST_F(KittyProtocol, SuspendingPopsTheReportsAndResumingPushesThemAgain) {
  Start();
  OpenKeyLog();
  term->Send(KittyKey('z', kPress, 0, kCtrl));
  ASSERT_TRUE(harness::WaitUntil([&] { return term->Modes() == "push 27, pop, push 27"; }))
      << term->Modes();
  term->Send(KittyKey('a', kPress, 'a'));
  ASSERT_TRUE(WaitForLog(1)) << pane->Text();
  EXPECT_EQ(Log(), std::vector<std::string>{"scan 30 car 97 'a'"});
  term->Send(KittyKey(27));
  EXPECT_EQ(term->WaitExit(), 0);
  EXPECT_EQ(term->Modes(), "push 27, pop, push 27, pop");
}

// Too small a terminal keeps the keys for later, but Ctrl-C, a key under the protocol, acts
// at once.
TEST_F(KittyProtocol, TooSmallATerminalKeepsTheKeysButNotCtrlC) {
  Start();
  OpenKeyLog();
  term->Resize(60, 20);
  ASSERT_TRUE(pane->WaitForText("Please enlarge")) << pane->Text();
  term->Send(KittyKey('a', kPress, 'a') + KittyKey('a', kRelease));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  term->Resize(80, 25);
  ASSERT_TRUE(WaitForLog(2)) << pane->Text();
  EXPECT_EQ(Log(), (std::vector<std::string>{"scan 30 car 97 'a'", "scan 158 car -1"}));
  term->Resize(60, 20);
  ASSERT_TRUE(pane->WaitForText("Please enlarge")) << pane->Text();
  term->Send(KittyKey('c', kPress, 0, kCtrl));
  int status = term->WaitExit(2000);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 130) << status;
  EXPECT_EQ(term->Modes(), "push 27, pop");
}

// A terminal that answers nothing: the wait for its answers is short, its keys are the usual
// bytes, and an answer that comes late is no key.
TEST_F(KittyProtocol, ATerminalThatAnswersNothingCostsNoHangAndNoStrayKey) {
  auto started = std::chrono::steady_clock::now();
  Start(false);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
  OpenKeyLog("x");
  term->Send("\x1b[?0u\x1b[?62;22c");
  term->Send("a");
  ASSERT_TRUE(WaitForLog(1)) << pane->Text();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(Log(), std::vector<std::string>{"scan 30 car 97 'a'"});
  term->Send("\x1b");
  EXPECT_EQ(term->WaitExit(), 0);
  EXPECT_EQ(term->Modes(), "");
}

}  // namespace
