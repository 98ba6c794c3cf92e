// How fast the game itself runs on the script front-end (virtual clock, nothing drawn): end-of-turn
// passes, Kipick turns and whole seeded games. `--one-game` plays a single game and exits, for
// counting its instructions under callgrind (--toggle-collect='*PlayOneSeededGame*').
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "hazards/EndOfTurn.h"
#include "kipick/KipickTurn.h"
#include "support/ScratchDir.h"
#include "support/ScriptedGame.h"

namespace {

constexpr uint64_t kSeed = 7;

// A game past its briefing, in a quadrant the benchmark fills with three Kipicks.
struct ReadyGame {
  ScriptFrontend script;
  support::ScriptedGame game{script, kSeed};
  GameState& g = game.g;

  ReadyGame() {
    game.StartGame();
    g.KipickTable = {};
    for (int s = 1; s <= 10; ++s)
      for (int x = 1; x <= 8; ++x)
        for (int y = 1; y <= 8; ++y)
          if (g.SectorGrid[x][y] == kKipick || g.SectorGrid[x][y] == kKipickDur) g.SectorGrid[x][y] = kEmpty;
    int placed = 0;
    for (uint8_t x = 1; x <= 8 && placed < 3; ++x)
      for (uint8_t y = 1; y <= 8 && placed < 3; y += 3)
        if (g.SectorGrid[x][y] == kEmpty) {
          KipickSlot& k = g.KipickTable[++placed];
          k = KipickSlot{};
          k.X = x;
          k.Y = y;
          k.Energy = g.settings.MaxKipickEnergy;
          k.Torpedoes = static_cast<uint8_t>(g.settings.MaxKipickTorpille);
          k.Shield = g.settings.MaxKipickBouclier;
          g.SectorGrid[x][y] = kKipick;
        }
    QuadrantCounts q = GetQuadrant(g, g.QuadX, g.QuadY);
    SetQuadrant(g, g.QuadX, g.QuadY, static_cast<uint8_t>(placed), q.bases, q.stars);
  }
};

// Runs one step of the game per iteration; restart says when to go back to the first state.
template <class Step, class Restart>
void FromReadyGame(benchmark::State& state, Step step, Restart restart) {
  support::ScratchDir dir{{.current = true}};
  ReadyGame r;
  GameState& g = r.g;
  const support::TurnState start(g);
  for (auto _ : state) {
    step(g);
    if (restart(g)) start.Restore(g);
  }
  state.SetItemsProcessed(state.iterations());
}

// One pass of the date, the hazards, regeneration and repairs; the mission never runs out.
void EndOfTurnPass(benchmark::State& state) {
  FromReadyGame(state, EndOfTurn, [](const GameState& g) { return g.GameOver || g.Date + 10 > g.settings.FinGame; });
}
BENCHMARK(EndOfTurnPass);

// The three Kipicks' torpedoes, lasers and moves, from the same start every time.
void KipickTurnOfThree(benchmark::State& state) {
  FromReadyGame(state, KipickTurn, [](const GameState&) { return true; });
}
BENCHMARK(KipickTurnOfThree);

// A whole game, briefing to closing screen, ten Kipicks and five bases.
void WholeGame(benchmark::State& state) {
  support::ScratchDir dir{{.current = true}};
  uint64_t seed = kSeed;
  int64_t prompts = 0;
  for (auto _ : state) {
    ScriptFrontend script;
    support::ScriptedGame game(script, seed++);
    benchmark::DoNotOptimize(game.PlayProgram());
    prompts += game.prompts;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["prompts/game"] = benchmark::Counter(static_cast<double>(prompts) / state.iterations());
}
BENCHMARK(WholeGame)->Unit(benchmark::kMillisecond);

// Named, and kept out of line, for callgrind's --toggle-collect.
[[gnu::noinline]] int PlayOneSeededGame(support::ScriptedGame& game) { return game.PlayProgram(); }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--one-game") == 0) {
    support::ScratchDir dir{{.current = true}};
    ScriptFrontend script;
    support::ScriptedGame game(script, kSeed);
    int code = PlayOneSeededGame(game);
    std::printf("one game, seed %llu: exit %d, %d prompts (%d torpedoes, %d lasers, %d jumps, %d passes), date %u\n",
                static_cast<unsigned long long>(kSeed), code, game.prompts, game.torpedoes, game.lasers,
                game.jumps, game.passes, game.g.Date);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
