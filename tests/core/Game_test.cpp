// Whole games through the script front-end, as a player sees them.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "console/ScanCodes.h"
#include "program/ProgramFlow.h"
#include "support/ScratchDir.h"
#include "support/TestGame.h"

namespace {

struct WholeGame : TestGame {
  support::ScratchDir dir{{.current = true, .pathNowhere = true}};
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
    ADD_FAILURE() << e.what() << "\n"
                  << [&] {
                       std::string s;
                       for (int r = 1; r <= 25; ++r) s += t.Row(r) + "\n";
                       return s;
                     }();
  }
  EXPECT_EQ(code, 0);
  EXPECT_NE(t.Row(1).find("* Nebulox *"), std::string::npos);
}

// Seed 5, asked for 5 Kipicks and 5 bases, starts in a quadrant without Kipicks: once the
// first command has passed the turn, every command ends one.
TEST(WholeGame, AnEscapeThatClosesAScreenIsThatScreensAlone) {
  const std::vector<uint8_t> pass = {scan::kDown, scan::kDown, scan::kDown, scan::kDown,
                                     scan::kEnter};
  const std::vector<uint8_t> help = {scan::kLeft, scan::kDown, scan::kDown, scan::kDown,
                                     scan::kEnter};
  const std::vector<uint8_t> bomb = {scan::kRight, scan::kDown, scan::kDown, scan::kDown,
                                     scan::kEnter};
  const std::vector<uint8_t> escape = {scan::kEscape};
  auto join = [](std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> keys;
    for (const auto& p : parts) keys.insert(keys.end(), p.begin(), p.end());
    return keys;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> keys;
    int quitQuestions;  // how often "Voulez-vous vraiment quitter ?" came up
  };
  const Case cases[] = {
      {"help viewer left with Escape", join({pass, help, escape}), 0},
      {"bomb's arrow question cancelled with Escape", join({pass, bomb, escape}), 0},
      {"quit question answered with Escape", join({pass, escape, escape}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WholeGame t;
    // A help text of its own: the viewer opens whatever the machine has installed.
    std::ofstream("Nebulox.doc", std::ios::binary) << "Aide\r\n";
    t.g.fixedSeed = 5;
    t.Answer(5, 5);
    for (uint8_t k : c.keys) t.script.Tap(k, k == scan::kEnter ? 13 : k == scan::kEscape ? 27 : -1);
    t.script.Tap(scan::kRight);  // in the menu, it moves the highlight to "Arme "
    int quitQuestions = 0, playAgain = 0;
    bool quitShown = false;
    t.front.onPresent = [&](const Screen& s) {
      bool quit = s.RowText(11).find("Voulez-vous vraiment quitter") != std::string::npos;
      quitQuestions += quit && !quitShown;
      quitShown = quit;
      for (int r = 1; r <= 25; ++r)
        playAgain += s.RowText(r).find("Voulez-vous rejouer") != std::string::npos;
    };
    EXPECT_THROW(RunProgram(t.g), ScriptOutOfInput);
    EXPECT_EQ(playAgain, 0) << "the game was abandoned";
    EXPECT_EQ(quitQuestions, c.quitQuestions);
    EXPECT_EQ(t.Row(11).rfind("Vaisseau Arme ", 0), 0u) << "the game waits in the menu:\n"
                                                        << t.Row(11);
    EXPECT_EQ(t.At(10, 11).bg, 3) << "with \"Arme \" highlighted";
  }
}

// A player who answers every question with 2 and passes every turn in the menu, until the game
// ends.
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
