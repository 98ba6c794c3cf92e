// The real game in a tmux pane, ended from outside at a wait (SIGKILL, SIGTERM, the pane's
// terminal closed) and started again in the same folder: it asks, comes back on the same pane
// (the clock aside) and plays on to the same screens as the game that was never stopped.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "support/ProgramTest.h"
#include "support/TerminalHarness.h"

namespace {

using harness::TmuxPane;

// The pane without the sector view's clock.
std::string Masked(const std::string& text) {
  // The hours have one digit before ten.
  static const std::regex clock("([0-9] ?)?[0-9] ?: ?[0-9] ?[0-9]");
  return std::regex_replace(text, clock, "##:##");
}

// The pane once it has not changed for that long (the clock masked): long enough that a busy
// machine has drawn what the last key asked for.
std::string Settled(const TmuxPane& pane, int quietMs = 400) {
  std::string last = pane.Text();
  for (int i = 0; i < 6000 / quietMs + 10; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(quietMs));
    std::string now = pane.Text();
    if (now == last) return Masked(now);
    last = now;
  }
  return Masked(last);
}

class ResumeInTerminal : public harness::TmuxTest {
 protected:
  // A folder with a Nebulox.ini, typed or menu commands.
  static void Prepare(const TmuxPane& pane, bool typed, bool oneTurnMissions = false) {
    pane.Line("cd " + pane.Dir());
    pane.Start("");
    ASSERT_TRUE(pane.WaitForText("Alors ?")) << pane.Text();
    kill(pane.Pid(), SIGTERM);
    ASSERT_TRUE(pane.WaitForText("RC=143", true)) << pane.Text(true);
    std::filesystem::remove(pane.Dir() + "/Nebulox.journal");
    if (!typed) return;
    std::ifstream in(pane.Dir() + "/Nebulox.ini", std::ios::binary);
    std::stringstream out;
    int n = 0;
    for (std::string line; std::getline(in, line);) {
      if (oneTurnMissions && line.rfind("FinGame=", 0) == 0) line = "FinGame=35242\r";
      out << (++n == 29 ? std::string("Commande_Affichage=ByReadNew\r") : line) << "\n";
    }
    ASSERT_GE(n, 29);
    std::ofstream(pane.Dir() + "/Nebulox.ini", std::ios::binary) << out.str();
  }
  static void Run(const TmuxPane& pane, const std::string& args = "") {
    pane.Line("clear");
    pane.Start(args, "NEBULOX_SEED=5");
  }
};

struct Keys {
  std::vector<std::function<void(const TmuxPane&)>> steps;
  // Each step once the one before has shown (the last one: a moment after it is sent).
  void Play(const TmuxPane& pane) const {
    for (std::size_t i = 0; i < steps.size(); ++i) {
      steps[i](pane);
      std::this_thread::sleep_for(std::chrono::milliseconds(i + 1 < steps.size() ? 250 : 60));
    }
  }
};
auto Line(std::string text) {
  return [text](const TmuxPane& p) { p.Line(text); };
}
auto Key(std::string name) {
  return [name](const TmuxPane& p) { p.Keys({name}); };
}
// Until the pane shows text: a key sent before the screen that reads it has flushed the
// keyboard would be lost on a busy machine.
auto Until(std::string text) {
  return [text](const TmuxPane& p) { p.WaitForText(text); };
}
// Time for the game's pauses (the good-luck message) to run out.
auto Rest(int ms) {
  return [ms](const TmuxPane&) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
}

TEST_F(ResumeInTerminal, AGameEndedFromOutsideResumesOnTheSamePaneAndPlaysOnTheSame) {
  struct Case {
    const char* wait;
    bool typed;
    Keys before, after;
    bool pause =
        false;  // killed while the game pauses (its pane is not compared: the pause goes on)
    // The end is compared; not after the bomb is thrown: this test cannot keep its keys at the same
    // moments of the flight in both games under load.
    bool sameEnd = true;
  };
  using Steps = std::vector<std::function<void(const TmuxPane&)>>;
  auto then = [](Steps more) {
    Steps steps = {Line("3"), Line("2"), Rest(1500)};
    steps.insert(steps.end(), more.begin(), more.end());
    return Keys{steps};
  };
  const Case cases[] = {
      {"the command prompt", true, then({}), {{Line("10"), Line("15"), Rest(2000), Line("10")}}},
      {"the help viewer", true, then({Line("13"), Key("Down")}), {{Key("Escape"), Line("10")}}},
      {"a command's question",
       true,
       then({Line("1")}),
       {{Line("2"), Line("1"), Rest(1500), Line("10")}}},
      {"the open menu",
       false,
       then({Key("Down")}),
       {{Key("Up"), Key("Up"), Key("Enter"), Rest(1500)}}},
      {"the Setup chooser",
       true,
       then({Line("12"), Line("50")}),
       {{Key("Enter"), Until("P r é s e n t"), Key("Enter")}}},
      {"the Atomic Bomb's arrow", true, then({Line("18")}), {{Key("Right")}}, false, false},
      {"a torpedo's flight", true, then({Line("5"), Line("90")}), {{Line("10")}}, true},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.wait);
    // The game that was never stopped.
    TmuxPane whole;
    Prepare(whole, c.typed);
    if (HasFatalFailure()) return;
    Run(whole);
    ASSERT_TRUE(whole.WaitForText("Alors ?")) << whole.Text();
    c.before.Play(whole);
    Settled(whole,
            c.pause ? 1500 : 150);  // as long as the interrupted game waits there, at the least
    c.after.Play(whole);

    const std::string end = Settled(whole);

    for (int sig : {SIGKILL, SIGTERM, SIGHUP}) {
      // In a pause the game is stopped to take its pane: a kill then ends it where it stopped.
      if (c.pause && sig != SIGKILL) continue;
      SCOPED_TRACE(strsignal(sig));
      auto first = std::make_unique<TmuxPane>();
      Prepare(*first, c.typed);
      if (HasFatalFailure()) return;
      Run(*first);
      ASSERT_TRUE(first->WaitForText("Alors ?")) << first->Text();
      c.before.Play(*first);
      std::string left;
      if (c.pause) {
        kill(first->Pid(), SIGSTOP);
        left = Masked(first->Text());
      } else {
        left = Settled(*first);
      }
      // A hang-up is the pane's terminal closed: the game starts again in another one.
      std::unique_ptr<TmuxPane> second;
      if (sig == SIGHUP) {
        first->KillServer();
        kill(first->Pid(), SIGCONT);
        second = std::make_unique<TmuxPane>();
        second->Line("cd " + first->Dir());
      } else {
        kill(first->Pid(), sig);
        kill(first->Pid(), SIGCONT);
        ASSERT_TRUE(first->WaitForText("RC=", true)) << first->Text(true);
      }
      const TmuxPane& again = second ? *second : *first;
      Run(again);
      ASSERT_TRUE(again.WaitForText("Reprendre la partie interrompue ? (O/N)")) << again.Text();
      again.Literal("o");
      if (c.pause) {
        Settled(again, 1500);  // the flight goes on to its end, and the game waits for a command
      } else {
        EXPECT_EQ(Settled(again), left) << "the screen it was left at";
      }
      c.after.Play(again);
      if (c.sameEnd) {
        EXPECT_EQ(Settled(again), end) << "the same game from there on";
      }
    }
  }
}

// A game recorded with --record, killed, and resumed with --record: the second recording holds
// the whole game, which plays again frame for frame.
TEST_F(ResumeInTerminal, AResumedRecordedGameRecordsTheWholeGame) {
  TmuxPane pane;
  Prepare(pane, true);
  if (HasFatalFailure()) return;
  const std::string first = pane.Dir() + "/first.rec", second = pane.Dir() + "/second.rec";
  Run(pane, "--record " + first);
  ASSERT_TRUE(pane.WaitForText("Alors ?")) << pane.Text();
  Keys{{Line("3"), Line("2"), Rest(1500), Line("10")}}.Play(pane);
  const std::string left = Settled(pane);
  ASSERT_TRUE(std::filesystem::exists(pane.Dir() + "/Nebulox.journal"))
      << "a recorded game is journaled";
  kill(pane.Pid(), SIGKILL);
  ASSERT_TRUE(pane.WaitForText("RC=", true)) << pane.Text(true);
  Run(pane, "--resume --record " + second);
  EXPECT_EQ(Settled(pane), left) << "resumed without a question, on the screen it was left at";
  Keys{{Line("15"), Rest(2000), Line("11"), Line("o")}}.Play(pane);
  ASSERT_TRUE(pane.WaitForText("RC=0", true)) << pane.Text(true);
  EXPECT_FALSE(std::filesystem::exists(pane.Dir() + "/Nebulox.journal"));
  harness::Result check = harness::Exec({harness::Binary(), "--replay", second, "--check"});
  EXPECT_EQ(check.Code(), 0) << check.out;
  std::ifstream a(first, std::ios::binary), b(second, std::ios::binary);
  std::string from((std::istreambuf_iterator<char>(a)), {}),
      whole((std::istreambuf_iterator<char>(b)), {});
  // Up to its wait before the last (the kill may fall between the recording's write and the
  // journal's).
  const std::size_t part =
      from.size() < 4 ? std::string::npos : from.rfind("\nw\n", from.size() - 4);
  ASSERT_NE(part, std::string::npos) << from;
  EXPECT_EQ(whole.substr(0, part), from.substr(0, part))
      << "the part played before the kill comes first";
  EXPECT_GT(whole.size(), from.size());
}

// A run whose missions last one turn: killed in its second game, it resumes that game, from a
// journal of that game alone, and plays it on to the same end.
TEST_F(ResumeInTerminal, AnInterruptionInALaterGameOfTheRunResumesThatGame) {
  const Keys firstGame{{Line("3"), Line("2"), Rest(1500), Line("15"), Until("Echec Cuisant"),
                        Line(""), Until("Voulez-vous rejouer"),
                        [](const TmuxPane& p) { p.Literal("o"); }, Until("Alors ?"), Line("4"),
                        Line("3"), Rest(1500), Line("10")}};
  const Keys rest{{Line("15"), Until("Echec Cuisant")}};
  TmuxPane whole;
  Prepare(whole, true, true);
  if (HasFatalFailure()) return;
  Run(whole);
  ASSERT_TRUE(whole.WaitForText("Alors ?")) << whole.Text();
  firstGame.Play(whole);
  Settled(whole);
  rest.Play(whole);
  const std::string end = Settled(whole);
  ASSERT_NE(end.find("Echec Cuisant"), std::string::npos) << end;

  TmuxPane pane;
  Prepare(pane, true, true);
  if (HasFatalFailure()) return;
  Run(pane);
  ASSERT_TRUE(pane.WaitForText("Alors ?")) << pane.Text();
  firstGame.Play(pane);
  const std::string left = Settled(pane);
  kill(pane.Pid(), SIGKILL);
  ASSERT_TRUE(pane.WaitForText("RC=", true)) << pane.Text(true);
  std::ifstream journal(pane.Dir() + "/Nebulox.journal", std::ios::binary);
  std::string head, format;
  std::getline(journal, format);
  for (std::string line; std::getline(journal, line) && line != "start";) head += line + "\n";
  EXPECT_EQ(format, "nebulox-recording 2") << "the journal of the second game alone";
  EXPECT_NE(head.find("continues 2 "), std::string::npos) << head;
  Run(pane);
  ASSERT_TRUE(pane.WaitForText("Reprendre la partie interrompue ? (O/N)")) << pane.Text();
  pane.Literal("o");
  EXPECT_EQ(Settled(pane), left) << "the second game's screen it was left at";
  rest.Play(pane);
  EXPECT_EQ(Settled(pane), end) << "the same game from there on";
}

}  // namespace
