// Many whole games in a row, as one long session: run by scripts/longplay (under AddressSanitizer,
// whose leak check runs at exit) with NEBULOX_LONGPLAY_TURNS set; skipped in the quick suite.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "console/ScanCodes.h"
#include "program/ProgramFlow.h"
#include "support/ScratchDir.h"
#include "support/TestGame.h"

namespace {

// Peak resident memory of this process in kB.
long PeakKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// Answers the briefing, passes every turn, and asks for another game each time one ends (with
// "o" and "O" in turn), until enough turns are played; then says no.
struct LongPlayer {
  TestGame& t;
  long turns;
  long played = 0;
  int games = 0;
  long peakAtTenth = -1;
  bool Feed() {
    std::string screen;
    for (int r = 1; r <= 25; ++r) screen += t.Row(r) + "\n";
    if (screen.find("Voulez-vous rejouer") != std::string::npos) {
      ++games;
      t.script.Type(played >= turns ? "n" : games % 2 ? "o" : "O");
    } else if (screen.find("Bienvenue Amiral") != std::string::npos ||
               screen.find("Echec Cuisant") != std::string::npos) {
      t.script.Type(" ");
    } else if (t.Row(11).rfind("Vaisseau ", 0) == 0) {
      if (++played == turns / 10) peakAtTenth = PeakKb();
      for (int i = 0; i < 4; ++i) t.script.Tap(scan::kDown);
      t.script.Tap(scan::kEnter, 13);
    } else {
      t.script.TypeLine("9");  // many Kipicks, so that they come and the games end in fights
    }
    return true;
  }
};

TEST(LongPlay, ManyGamesInARowKeepMemoryFlat) {
  const char* turns = std::getenv("NEBULOX_LONGPLAY_TURNS");
  if (turns == nullptr) GTEST_SKIP() << "run by scripts/longplay";
  support::ScratchDir dir{{.current = true, .pathNowhere = true}};
  TestGame t;
  t.g.fixedSeed = 11;
  LongPlayer player{t, std::atol(turns)};
  t.script.SetFeeder([&] { return player.Feed(); });
  std::optional<int> code = t.Run([&] { RunProgram(t.g); });
  EXPECT_EQ(code, 0);
  EXPECT_GE(player.played, player.turns);
  long peak = PeakKb();
  std::printf("longplay: %ld turns, %d games, VmHWM %ld kB at %ld turns, %ld kB at %ld turns\n",
              player.played, player.games, player.peakAtTenth, player.turns / 10, peak,
              player.played);
  // Whatever a game keeps is given back before the next: the peak of the whole run is that
  // of its first tenth, give or take the allocator's slack.
  EXPECT_LT(peak, player.peakAtTenth + player.peakAtTenth / 10);
}

}  // namespace
