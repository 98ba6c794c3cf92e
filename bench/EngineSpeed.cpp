// How fast the game itself runs on the script front-end (virtual clock, nothing drawn): end-of-turn
// passes, Kipick turns and whole seeded games, recorded and checked as recordings. `--one-game`
// plays a single game and exits, for counting its instructions under callgrind
// (--toggle-collect='*PlayOneSeededGame*'); `--one-check [N]` records that game and checks its
// recording N times (1); `--record-one FILE` writes the recording into a file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "hazards/EndOfTurn.h"
#include "kipick/KipickTurn.h"
#include "platform/files/DiskFiles.h"
#include "platform/record/Journal.h"
#include "platform/record/JournaledGame.h"
#include "platform/record/RecordedFiles.h"
#include "platform/record/Recording.h"
#include "platform/record/RecordingFrontend.h"
#include "platform/record/RecordingWriter.h"
#include "platform/record/ReplayFrontend.h"
#include "platform/record/Resume.h"
#include "program/ProgramFlow.h"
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
          if (g.SectorGrid[x][y] == kKipick || g.SectorGrid[x][y] == kKipickDur)
            g.SectorGrid[x][y] = kEmpty;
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
  FromReadyGame(state, EndOfTurn,
                [](const GameState& g) { return g.GameOver || g.Date + 10 > g.settings.FinGame; });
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
  state.counters["prompts/game"] =
      benchmark::Counter(static_cast<double>(prompts) / state.iterations());
}
BENCHMARK(WholeGame)->Unit(benchmark::kMillisecond);

// The same whole game every time (seed 7): what a check of its recording compares with.
void SeedSevenGame(benchmark::State& state) {
  support::ScratchDir dir{{.current = true}};
  for (auto _ : state) {
    ScriptFrontend script;
    support::ScriptedGame game(script, kSeed);
    benchmark::DoNotOptimize(game.PlayProgram());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SeedSevenGame)->Unit(benchmark::kMillisecond);

// The seed 7 game played with the recorder between the console and the script: the recording
// in memory, as --record writes it into its file.
std::string RecordSeedSevenGame() {
  ScriptFrontend script;
  record::RecordingWriter out;
  DiskFiles disk;
  record::RecordingFiles files(disk, out);
  record::RecordingFrontend recorder(script, out);
  support::ScriptedGame game(recorder, script, kSeed);
  out.Header("1.10", kSeed, files.SearchPath(), files.DataDirectories());
  files.Capture(GameFiles(files));
  out.Start();
  game.con.SetFileSystem(files);
  benchmark::DoNotOptimize(game.PlayProgram());
  std::string reason;
  out.Flush(reason);
  return out.Written();
}

void RecordedSeedSevenGame(benchmark::State& state) {
  support::ScratchDir dir{{.current = true}};
  for (auto _ : state) benchmark::DoNotOptimize(RecordSeedSevenGame());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RecordedSeedSevenGame)->Unit(benchmark::kMillisecond);

// --check of that recording: the file read and every frame of the game played again and held
// against the recorded one.
void CheckSeedSevenRecording(benchmark::State& state) {
  std::string text;
  {
    support::ScratchDir dir{{.current = true}};
    text = RecordSeedSevenGame();
  }
  uint64_t frames = 0;
  for (auto _ : state) {
    std::string error;
    std::optional<record::Recording> r = record::ParseRecording(text, error);
    record::ReplayEnd end =
        record::CheckRecording(*r, [](Console& con, uint64_t seed) { PlayGames(con, seed); });
    if (end.result != record::ReplayEnd::kMatches) state.SkipWithError(end.message.c_str());
    frames = r->frames.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(text.size()));
  state.counters["changed frames"] = benchmark::Counter(static_cast<double>(frames));
}
BENCHMARK(CheckSeedSevenRecording)->Unit(benchmark::kMillisecond);

// The seed 7 run, journaled as the program journals it, resuming what the folder holds.
record::JournaledRun ResumingRun() {
  record::JournaledRun run;
  run.version = "1.10";  // the recording's
  run.answer = record::JournaledRun::Answer::kResume;
  run.play = [](Console& con, uint64_t seed) { PlayGames(con, seed); };
  run.setUp = [](Console&) {};
  run.gameFiles = [](Files& files) { return GameFiles(files); };
  run.say = [](const std::string&) {};
  run.drawSeed = [] { return uint64_t{0}; };
  return run;
}

// A game resumed from that journal, as --resume does: the journal read and played again without
// a screen, every frame held against it, up to the screen shown live.
void ResumeFrom(benchmark::State& state, const std::string& journal) {
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(record::kJournalName, std::ios::binary | std::ios::trunc) << journal;
    state.ResumeTiming();
    ScriptFrontend script;
    record::JournaledRun run = ResumingRun();
    run.say = [&](const std::string& line) { state.SkipWithError(line.c_str()); };
    DiskFiles disk;
    try {
      record::PlayJournaled(script, disk, run);
    } catch (const ScriptOutOfInput&) {
    }
    if (script.Presents() != 1) state.SkipWithError("the resumed screen was not shown");
  }
  state.counters["journal bytes"] = benchmark::Counter(static_cast<double>(journal.size()));
}

// The seed 7 game interrupted at its last wait.
void ResumeSeedSevenGame(benchmark::State& state) {
  support::ScratchDir dir{{.current = true}};
  const std::string text = RecordSeedSevenGame();
  ResumeFrom(state, text.substr(0, record::LastWholeWait(text)));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ResumeSeedSevenGame)->Unit(benchmark::kMillisecond);

// A later game of a run: the seed 7 game, "o" at its play-again question, and the second game up
// to its first prompt, journaled as the program journals it. Gives that game's own journal, and
// the whole run's journal an earlier build kept at the same wait.
struct LaterGameJournals {
  std::string own, wholeRun;
};
LaterGameJournals JournalsOfTheSecondGame() {
  const std::string text = RecordSeedSevenGame();
  std::ofstream(record::kJournalName, std::ios::binary | std::ios::trunc)
      << text.substr(0, record::LastWholeWait(text));
  ScriptFrontend script;
  script.Type("o");
  script.TypeLine("10");
  script.TypeLine("5");
  record::RecordingWriter run;
  record::JournaledRun journaled = ResumingRun();
  journaled.record = &run;
  journaled.cannotWrite = [](const std::string& reason) { return reason; };
  DiskFiles disk;
  try {
    record::PlayJournaled(script, disk, journaled);
  } catch (const ScriptOutOfInput&) {
    // The second game waits at its first prompt.
  }
  std::ifstream in(record::kJournalName, std::ios::binary);
  std::string own((std::istreambuf_iterator<char>(in)), {});
  return {own, run.Written().substr(0, record::LastWholeWait(run.Written()))};
}

// The second game of the run resumed from its own journal, and from the whole run's.
void ResumeSecondGameOfTheRun(benchmark::State& state) {
  support::ScratchDir dir{{.current = true}};
  ResumeFrom(state, JournalsOfTheSecondGame().own);
}
BENCHMARK(ResumeSecondGameOfTheRun)->Unit(benchmark::kMillisecond);

void ResumeSecondGameFromTheWholeRun(benchmark::State& state) {
  support::ScratchDir dir{{.current = true}};
  ResumeFrom(state, JournalsOfTheSecondGame().wholeRun);
}
BENCHMARK(ResumeSecondGameFromTheWholeRun)->Unit(benchmark::kMillisecond);

// Named, and kept out of line, for callgrind's --toggle-collect.
[[gnu::noinline]] int PlayOneSeededGame(support::ScriptedGame& game) {
  return game.PlayProgram();
}
[[gnu::noinline]] int CheckOneRecording(const std::string& text) {
  std::string error;
  std::optional<record::Recording> r = record::ParseRecording(text, error);
  if (!r) return 2;
  record::ReplayEnd end =
      record::CheckRecording(*r, [](Console& con, uint64_t seed) { PlayGames(con, seed); });
  return end.result == record::ReplayEnd::kMatches ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--one-game") == 0) {
    support::ScratchDir dir{{.current = true}};
    ScriptFrontend script;
    support::ScriptedGame game(script, kSeed);
    int code = PlayOneSeededGame(game);
    std::printf(
        "one game, seed %llu: exit %d, %d prompts (%d torpedoes, %d lasers, %d jumps, %d passes), "
        "date %u\n",
        static_cast<unsigned long long>(kSeed), code, game.prompts, game.torpedoes, game.lasers,
        game.jumps, game.passes, game.g.Date);
    return 0;
  }
  if ((argc == 2 || argc == 3) && std::strcmp(argv[1], "--one-check") == 0) {
    std::string text;
    {
      support::ScratchDir dir{{.current = true}};
      text = RecordSeedSevenGame();
    }
    // More than one (--one-check N), for counting the instructions of N - 1 by the difference.
    const int times = argc == 3 ? std::max(1, std::atoi(argv[2])) : 1;
    int code = 0;
    for (int i = 0; i < times; ++i) code = CheckOneRecording(text);
    std::printf("the seed %llu game's recording checked %d times: exit %d\n",
                static_cast<unsigned long long>(kSeed), times, code);
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "--record-one") == 0) {
    std::string text;
    {
      support::ScratchDir dir{{.current = true}};
      text = RecordSeedSevenGame();
    }
    std::FILE* f = std::fopen(argv[2], "wb");
    if (f == nullptr || std::fwrite(text.data(), 1, text.size(), f) != text.size() ||
        std::fclose(f) != 0) {
      std::perror(argv[2]);
      return 1;
    }
    std::printf("the seed %llu game recorded into %s: %zu bytes\n",
                static_cast<unsigned long long>(kSeed), argv[2], text.size());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
