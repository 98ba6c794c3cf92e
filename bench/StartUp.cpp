// Start-up of the terminal front-end: from starting the program on a pseudo-terminal to the last
// byte of the briefing (it ends on the question "Alors ?"), and the peak memory then (VmHWM).
//   nebulox_bench_startup [--binary PATH] [--runs N]
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/PtyProcess.h"
#include "support/ScratchDir.h"

int main(int argc, char** argv) {
  std::string binary = bench::TextArgument(argc, argv, "--binary", NEBULOX_BINARY);
  int runs = bench::IntArgument(argc, argv, "--runs", 20);
  constexpr int kQuietMs = 50;
  std::vector<double> ms;
  long peakKb = 0;
  for (int i = 0; i < runs; ++i) {
    support::ScratchDir dir;
    bench::PtyProcess program({binary}, bench::GameEnvironment(dir.Path()), dir.Path());
    if (!program.ReadUntil("Alors ?", 5000, 0)) {
      std::fprintf(stderr, "the briefing never came\n");
      return 1;
    }
    program.ReadUntilQuiet(kQuietMs, 2000, false);
    ms.push_back(static_cast<double>(program.LastByteNs() - program.StartedNs()) / 1e6);
    peakKb = std::max(peakKb, program.PeakKb());
  }
  std::printf("start to briefing drawn (ms): runs %zu, median %.2f, max %.2f\n", ms.size(),
              bench::Quantile(ms, 0.5), bench::Quantile(ms, 1.0));
  std::printf("peak memory at the briefing (VmHWM): %ld kB\n", peakKb);
  return 0;
}
