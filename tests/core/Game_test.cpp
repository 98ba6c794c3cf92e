// Whole games through the script front-end, as a player sees them.
#include <gtest/gtest.h>

#include "TestGame.h"
#include "console/ScanCodes.h"
#include "program/ProgramFlow.h"
#include "support/ScratchDir.h"

namespace {

struct WholeGame : TestGame {
  support::ScratchDir dir{{.current = true}};
  WholeGame() { g.fixedSeed = 7; }
  void Answer(int kipicks, int bases) {
    script.TypeLine(std::to_string(kipicks));
    script.TypeLine(std::to_string(bases));
  }
};

TEST(WholeGame, EscapeInTheMenuThenOQuits) {
  WholeGame t;
  t.Answer(5, 3);
  t.script.Tap(scan::kEscape, 27);
  t.script.Type("o");
  std::optional<int> code;
  try {
    code = t.Run([&] { RunProgram(t.g); });
  } catch (const ScriptOutOfInput& e) {
    ADD_FAILURE() << e.what() << "\n" << [&] {
      std::string s;
      for (int r = 1; r <= 25; ++r) s += t.Row(r) + "\n";
      return s;
    }();
  }
  EXPECT_EQ(code, 0);
  EXPECT_NE(t.Row(1).find("* Nebulox *"), std::string::npos);
}

// A player who answers every question with 2 and passes every turn in the menu, until the game ends.
struct PassingPlayer {
  WholeGame& t;
  int endScreens = 0;
  int prompts = 0;
  bool Feed() {
    std::string screen;
    for (int r = 1; r <= 25; ++r) screen += t.Row(r) + "\n";
    if (screen.find("Voulez-vous rejouer") != std::string::npos) {
      t.script.Type("n");
    } else if (screen.find("Bienvenue Amiral") != std::string::npos ||
               screen.find("Echec Cuisant") != std::string::npos) {
      ++endScreens;
      t.script.Type(" ");
    } else if (t.Row(11).rfind("Vaisseau ", 0) == 0) {
      ++prompts;  // the menu: "Passer son tour" is the fourth item under "Vaisseau "
      for (int i = 0; i < 4; ++i) t.script.Tap(scan::kDown);
      t.script.Tap(scan::kEnter, 13);
    } else {
      t.script.TypeLine("2");  // the briefing's questions, and anything else that asks
    }
    return true;
  }
};

TEST(WholeGame, PassingEveryTurnEndsTheGameOnceAndTheProgramCleanly) {
  WholeGame t;
  PassingPlayer player{t};
  t.script.SetFeeder([&] { return player.Feed(); });
  std::optional<int> code = t.Run([&] { RunProgram(t.g); });
  EXPECT_EQ(code, 0);
  // With this seed the two Kipicks never reach the Endurci: the mission runs out of time, one
  // turn per tenth of a year, and the defeat screen comes once.
  EXPECT_EQ(player.prompts, 2000);
  EXPECT_EQ(t.g.Date, t.g.settings.FinGame);
  EXPECT_EQ(player.endScreens, 1);
  EXPECT_EQ(t.g.GameOver, 1);
  EXPECT_NE(t.Row(1).find("* Nebulox *"), std::string::npos);
}

}  // namespace
