// Launch cost: `nebulox --version` beside the least a C++ curses program pays (a one-line
// program linked with ncursesw), the two started in turn, each timed from posix_spawn to the end
// of its wait; the peak memory of each from its rusage.
//   nebulox_bench_launch [--binary PATH] [--yardstick PATH] [--pairs N]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench/PtyProcess.h"

extern char** environ;

namespace {

struct Run {
  double ms = 0;
  long peakKb = 0;
  bool ok = false;
};

// Runs argv with its output thrown away.
Run Launch(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  Run run;
  const int64_t start = bench::NowNs();
  pid_t pid = -1;
  int status = -1;
  rusage usage{};
  if (posix_spawn(&pid, args[0], &fa, nullptr, args.data(), environ) == 0 &&
      wait4(pid, &status, 0, &usage) == pid) {
    run.ms = static_cast<double>(bench::NowNs() - start) / 1e6;
    run.peakKb = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  posix_spawn_file_actions_destroy(&fa);
  return run;
}

struct Series {
  const char* name;
  std::vector<std::string> argv;
  std::vector<double> ms;
  long peakKb = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const int pairs = bench::IntArgument(argc, argv, "--pairs", 40);
  Series game{"nebulox --version",
              {bench::TextArgument(argc, argv, "--binary", NEBULOX_BINARY), "--version"},
              {}};
  Series least{"C++ one-liner on ncursesw",
               {bench::TextArgument(argc, argv, "--yardstick", NEBULOX_YARDSTICK)},
               {}};
  std::vector<double> ratios;
  // Pair 0 is not timed: both then start from the page cache. Which program goes first
  // alternates from pair to pair.
  for (int i = 0; i <= pairs; ++i) {
    Series* order[2] = {&game, &least};
    if (i % 2 == 1) std::swap(order[0], order[1]);
    for (Series* s : order) {
      Run run = Launch(s->argv);
      if (!run.ok) {
        std::fprintf(stderr, "%s did not run\n", s->argv[0].c_str());
        return 1;
      }
      if (i == 0) continue;
      s->ms.push_back(run.ms);
      s->peakKb = std::max(s->peakKb, run.peakKb);
    }
    if (i > 0) ratios.push_back(game.ms.back() / least.ms.back());
  }
  std::printf("%-27s %6s %10s %8s %8s %10s\n", "program", "runs", "median ms", "min ms", "max ms",
              "peak kB");
  for (const Series* s : {&game, &least})
    std::printf("%-27s %6zu %10.3f %8.3f %8.3f %10ld\n", s->name, s->ms.size(),
                bench::Quantile(s->ms, 0.5), bench::Quantile(s->ms, 0), bench::Quantile(s->ms, 1),
                s->peakKb);
  std::printf("ratio of the medians: %.2f; median of the %zu pairs' ratios: %.2f\n",
              bench::Quantile(game.ms, 0.5) / bench::Quantile(least.ms, 0.5), ratios.size(),
              bench::Quantile(ratios, 0.5));
  return 0;
}
