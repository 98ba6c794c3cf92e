// The game in a window, for measuring the window front-end: the real game on the real window
// front-end, with a look-out between the two that writes the screen's text to a file each time
// the game starts waiting for the player (the idle script reads it as it reads a terminal's
// pane), and prints the moment the briefing is first drawn.
//
//   nebulox_bench_window play --screen FILE     the game, in the window's installed font
//   nebulox_bench_window startup [--runs N]     start to the briefing drawn, and peak memory
//
// Both need a display (DISPLAY); bench/IdleCost.sh --window starts one.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/PtyProcess.h"
#include "console/Console.h"
#include "platform/files/DiskFiles.h"
#include "platform/window/WindowMain.h"
#include "program/ProgramFlow.h"
#include "support/ScratchDir.h"
#include "support/WatchingFrontend.h"

namespace {

constexpr std::string_view kBriefingEnd = "Alors ?";

// What the game waits on, noted each time it starts waiting for the player on a new screen.
class ScreenNotes {
 public:
  explicit ScreenNotes(std::string path) : path_(std::move(path)) {}

  void Note(const Screen& screen) {
    if (screen.Version() == written_) return;
    written_ = screen.Version();
    std::string text = Text(screen);
    if (!briefingSeen_ && text.find(kBriefingEnd) != std::string::npos) {
      briefingSeen_ = true;
      timespec t{};
      clock_gettime(CLOCK_MONOTONIC, &t);
      std::printf("briefing %lld\n", static_cast<long long>(t.tv_sec) * 1000000000 + t.tv_nsec);
      std::fflush(stdout);
    }
    if (path_.empty()) return;
    // Written whole under a temporary name, so that a reader never sees half of it.
    const std::string temporary = path_ + ".new";
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out << text;
    }
    std::rename(temporary.c_str(), path_.c_str());
  }

 private:
  // The rows as the terminal shows them (a 40-column glyph is followed by a blank).
  static std::string Text(const Screen& screen) {
    std::string text;
    for (int r = 1; r <= Screen::kRows; ++r) {
      std::string row = screen.RowText(r);
      if (screen.Columns() == 40) {
        std::string spaced;
        for (std::size_t i = 0; i < row.size(); ++i) {
          spaced += row[i];
          bool lastByte =
              i + 1 == row.size() || (static_cast<unsigned char>(row[i + 1]) & 0xC0) != 0x80;
          if (lastByte) spaced += ' ';
        }
        row = spaced;
      }
      text += row + "\n";
    }
    return text;
  }

  std::string path_;
  uint64_t written_ = ~uint64_t{0};
  bool briefingSeen_ = false;
};

int Play(const std::string& screenFile) {
  std::optional<OpenedWindow> opened = OpenWindow({});
  if (!opened) return 2;
  ScreenNotes notes(screenFile);
  support::WatchingFrontend lookout(*opened->window);
  lookout.onWait = [&](const Screen& screen, bool wantsInput) {
    if (wantsInput) notes.Note(screen);
  };
  DiskFiles disk(Owners::kKept);
  Console con(lookout, disk);
  con.SetDefaultFont(opened->font);
  std::optional<uint64_t> seed;
  if (const char* text = std::getenv("NEBULOX_SEED")) seed = std::strtoull(text, nullptr, 10);
  PlayGames(con, seed);
}

int StartUp(const std::string& self, int runs) {
  const char* display = std::getenv("DISPLAY");
  if (!display) {
    std::fprintf(stderr, "no DISPLAY to open the window on\n");
    return 2;
  }
  std::vector<double> ms;
  long peakKb = 0;
  for (int i = 0; i < runs; ++i) {
    support::ScratchDir dir;
    std::vector<std::string> env = bench::GameEnvironment(dir.Path());
    env.push_back(std::string("DISPLAY=") + display);
    bench::PtyProcess program({self, "play"}, env, dir.Path());
    const std::string& out = program.Output();
    const bool came = program.ReadUntil("briefing ", 10000, 0);
    const std::size_t at = out.find("briefing ");
    if (!came || !program.ReadUntil("\n", 2000, at)) {
      std::fprintf(stderr, "the briefing never came; the program said:\n%s\n", out.c_str());
      return 1;
    }
    const long long drawnNs = std::atoll(out.c_str() + at + 9);
    ms.push_back(static_cast<double>(drawnNs - program.StartedNs()) / 1e6);
    peakKb = std::max(peakKb, program.PeakKb());
    program.Stop();
  }
  std::printf("start to briefing drawn (ms): runs %zu, median %.2f, max %.2f\n", ms.size(),
              bench::Quantile(ms, 0.5), bench::Quantile(ms, 1.0));
  std::printf("peak memory at the briefing (VmHWM): %ld kB\n", peakKb);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "play") return Play(bench::TextArgument(argc, argv, "--screen", ""));
  if (mode == "startup") {
    std::error_code ec;
    std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    return StartUp(self.empty() ? argv[0] : self, bench::IntArgument(argc, argv, "--runs", 20));
  }
  std::fprintf(stderr, "usage: nebulox_bench_window play --screen FILE | startup [--runs N]\n");
  return 2;
}
