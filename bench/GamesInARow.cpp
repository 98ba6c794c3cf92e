// Whole seeded games one after another on the script front-end, briefing to end screen, each
// timed on the steady clock: the same program built natively and with the page's WebAssembly
// build of the engine (scripts/bench web), so the two figures compare: whole, and the game's own
// time with the scripted player's reading of the screens and answers left out.
//
//   nebulox_bench_games [games, default 40] [first seed, default 7]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "program/ProgramFlow.h"
#include "support/ScratchDir.h"
#include "support/ScriptedGame.h"

int main(int argc, char** argv) {
  const int games = argc > 1 ? std::atoi(argv[1]) : 40;
  const uint64_t firstSeed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 7;
  if (games < 1) {
    std::fprintf(stderr, "usage: nebulox_bench_games [games] [first seed]\n");
    return 2;
  }
  support::ScratchDir dir({.current = true, .pathNowhere = true});
  std::vector<double> ms;
  double gameOnly = 0;
  long prompts = 0;
  for (int i = 0; i < games; ++i) {
    ScriptFrontend script;
    support::ScriptedGame game(script, firstSeed + static_cast<uint64_t>(i));
    game.timePlayer = true;
    const auto start = std::chrono::steady_clock::now();
    game.StartGame();
    TurnLoop(game.g);
    const auto took = std::chrono::steady_clock::now() - start;
    ms.push_back(std::chrono::duration<double, std::milli>(took).count());
    gameOnly += std::chrono::duration<double, std::milli>(took - game.playerTime).count();
    prompts += game.prompts;
  }
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  double total = 0;
  for (double m : ms) total += m;
  std::printf(
      "games: %d (seeds %llu to %llu), %ld prompts; per game: median %.3f ms, mean %.3f ms, "
      "fastest %.3f ms; the game alone (the player's turns left out): mean %.3f ms\n",
      games, static_cast<unsigned long long>(firstSeed),
      static_cast<unsigned long long>(firstSeed + static_cast<uint64_t>(games) - 1), prompts,
      sorted[sorted.size() / 2], total / games, sorted.front(), gameOnly / games);
  return 0;
}
