// Bytes the terminal receives from the terminal painter for the game's frames, side by side with
// a renderer that repaints every cell and with the least each frame can cost. The game runs on
// the script front-end; every frame it presents is painted by the real painter through curses on
// a pseudo-terminal, and the terminal end counts what arrives. The terminal type is
// xterm-256color, or NEBULOX_BENCH_TERM when it is set.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/FrameCost.h"
#include "bench/PtyTerminal.h"
#include "platform/terminal/TermPaint.h"
#include "screens/Layout.h"
#include "screens/SectorView.h"
#include "ship/KipickHits.h"
#include "ship/Torpedo.h"
#include "support/ScratchDir.h"
#include "support/ScriptedGame.h"
#include "support/WatchingFrontend.h"

namespace {

constexpr uint64_t kSeed = 7;

struct Tally {
  std::size_t painter = 0, least = 0, everything = 0;
  int frames = 0;
};

const char* TerminalType() {
  const char* type = std::getenv("NEBULOX_BENCH_TERM");
  return type && *type ? type : "xterm-256color";
}

// Every frame the game presents, shown on the pseudo-terminal by the painter and measured.
class Measurement {
 public:
  Measurement() { painter_.Init(pty_.OutputFd()); }

  void Frame(const Screen& screen) {
    // A frame is what the painter takes as one: the model or the cursor changed.
    Key key{screen.Version(), screen.Columns(), screen.CursorVisible(), screen.CursorColumn(),
            screen.CursorRow()};
    if (key == last_) return;
    last_ = key;
    painter_.Take(screen);
    painter_.Draw();
    TermFrame frame = TermFrame::Of(screen);
    tally.painter += pty_.TakeBytes();
    tally.least += least_.Next(frame);
    tally.everything += bench::RepaintEverythingBytes(frame);
    ++tally.frames;
  }
  // What the frames since the last call cost.
  Tally Take() {
    Tally t = tally;
    tally = {};
    return t;
  }

  Tally tally;

 private:
  using TermFrame = bench::TermFrame;
  struct Key {
    uint64_t version;
    int columns;
    bool cursor;
    int column, row;
    bool operator==(const Key&) const = default;
  };
  bench::PtyTerminal pty_{TerminalType()};  // before the painter: curses must be up when it starts
  terminal::TermPainter painter_;
  bench::LeastBytes least_;
  Key last_{~uint64_t{0}, 0, false, 0, 0};
};

// A seeded game on the script front-end, in a directory of its own, each frame it presents
// measured.
struct MeasuredGame {
  support::ScratchDir dir{{.current = true}};
  ScriptFrontend script;
  support::WatchingFrontend front{script};
  Measurement measured;
  support::ScriptedGame game{front, script, kSeed};

  MeasuredGame() {
    front.onPresent = [this](const Screen& s) { measured.Frame(s); };
  }
  Tally Present() {
    front.Present(game.con);
    return measured.Take();
  }
};

void Report(benchmark::State& state, const Tally& t) {
  auto number = [](double v) { return benchmark::Counter(v); };
  state.counters["frames"] = number(t.frames);
  state.counters["painter_B"] = number(static_cast<double>(t.painter));
  state.counters["least_B"] = number(static_cast<double>(t.least));
  state.counters["repaint_B"] = number(static_cast<double>(t.everything));
  state.counters["painter/least"] = number(t.least ? double(t.painter) / double(t.least) : 0);
  state.counters["repaint/painter"] =
      number(t.painter ? double(t.everything) / double(t.painter) : 0);
}

// A game past its briefing with the play screen shown.
struct PlayScreen : MeasuredGame {
  GameState& g = game.g;

  PlayScreen() {
    game.StartGame();
    Present();
  }
};

void FirstPaintOfThePlayScreen(benchmark::State& state) {
  for (auto _ : state) {
    MeasuredGame m;
    m.game.StartGame();  // the briefing, painted while it asks its questions
    m.measured.Take();
    Report(state, m.Present());
  }
}
BENCHMARK(FirstPaintOfThePlayScreen)->Iterations(1);

void FullRedrawThatChangesNothing(benchmark::State& state) {
  for (auto _ : state) {
    PlayScreen p;
    p.measured.Take();
    FullRedraw(p.g);
    Report(state, p.Present());
  }
}
BENCHMARK(FullRedrawThatChangesNothing)->Iterations(1);

void OneSectorCellChanged(benchmark::State& state) {
  for (auto _ : state) {
    PlayScreen p;
    p.measured.Take();
    // A star where the view was empty, in the lit view's colours.
    for (int x = 1; x <= 8; ++x)
      if (p.g.SectorGrid[x][4] == kEmpty) {
        p.g.con.SetForeground(0);
        p.g.con.SetBackground(7);
        WriteAtSector(p.g, x, 4, p.g.settings.Code_Etoile);
        break;
      }
    Report(state, p.Present());
  }
}
BENCHMARK(OneSectorCellChanged)->Iterations(1);

// Fired where it crosses the most empty sectors, then the screen redrawn as the prompt does.
void TorpedoFlight(benchmark::State& state) {
  for (auto _ : state) {
    PlayScreen p;
    GameState& g = p.g;
    int bestAngle = 0, bestRun = -1;
    for (int angle : {0, 90, 180, 270}) {
      int dx = angle == 90 ? 1 : angle == 270 ? -1 : 0, dy = angle == 180 ? 1 : angle == 0 ? -1 : 0;
      int run = 0;
      for (int x = g.SectX + dx, y = g.SectY + dy;
           x >= 1 && x <= 8 && y >= 1 && y <= 8 && g.SectorGrid[x][y] == kEmpty; x += dx, y += dy)
        ++run;
      if (run > bestRun) bestRun = run, bestAngle = angle;
    }
    p.measured.Take();
    FireTorpedo(g, bestAngle);
    g.RedrawWanted = 0;
    FullRedraw(g);
    Report(state, p.Present());
    state.counters["sectors"] = bestRun;
  }
}
BENCHMARK(TorpedoFlight)->Iterations(1);

void WholeSeededGame(benchmark::State& state) {
  for (auto _ : state) {
    MeasuredGame m;
    m.game.PlayProgram();
    Report(state, m.measured.Take());
    state.counters["prompts"] = m.game.prompts;
  }
}
BENCHMARK(WholeSeededGame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
