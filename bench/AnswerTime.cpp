// Answer time of the terminal front-end: from a key written to the program's terminal to the
// last byte of the screen it answers with, where the game does not pause by design: moves in the
// menu, typed characters at the command prompt, and the command summary. The program runs on a
// pseudo-terminal this benchmark owns; an answer is complete once the output has been quiet.
//   nebulox_bench_answer [--binary PATH] [--samples N] [--quiet MS] [--record] [--no-journal]
// With --record the program records the session (--record FILE in the scratch folder). With
// --no-journal the folder has no room for the journal (a folder in its place), so the game plays
// without one: the answers beside those with the journal written at every wait.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/PtyProcess.h"
#include "support/ScratchDir.h"

namespace {

// What the terminal sends for these keys once the program has switched it to keypad mode.
constexpr const char* kRight = "\x1bOC";
constexpr const char* kDown = "\x1bOB";
constexpr const char* kEnter = "\r";
constexpr const char* kBackspace = "\x7f";

struct Answers {
  const char* what;
  std::vector<double> ms;
  int missing = 0;
};

class Session {
 public:
  Session(const std::vector<std::string>& argv, const support::ScratchDir& dir, int quietMs)
      : program_(argv, bench::GameEnvironment(dir.Path()), dir.Path()), quiet_(quietMs) {}

  // A key whose answer is not measured: its screen is awaited all the same.
  void Key(const char* bytes, int limitMs = 1000) {
    program_.Send(bytes);
    program_.ReadUntilQuiet(quiet_, limitMs);
  }
  void Measure(Answers& a, const char* bytes) {
    int64_t sent = bench::NowNs();
    program_.Send(bytes);
    bench::PtyProcess::Burst b = program_.ReadUntilQuiet(quiet_, 2000);
    if (b.bytes == 0)
      ++a.missing;
    else
      a.ms.push_back(static_cast<double>(b.lastNs - sent) / 1e6);
  }
  // Waits for text in what came since `from` (a size of the output), then for quiet.
  bool WaitFor(const char* text, int limitMs, std::size_t from = std::string::npos) {
    bool seen = program_.ReadUntil(text, limitMs, from);
    program_.ReadUntilQuiet(quiet_, limitMs, false);
    return seen;
  }
  long PeakKb() const { return program_.PeakKb(); }
  const std::string& Output() const { return program_.Output(); }

 private:
  bench::PtyProcess program_;
  int quiet_;
};

void Print(const Answers& a) {
  std::printf("%-18s %7zu %9.3f %9.3f %9.3f %8d\n", a.what, a.ms.size(), bench::Quantile(a.ms, 0.5),
              bench::Quantile(a.ms, 0.99), bench::Quantile(a.ms, 1.0), a.missing);
}

}  // namespace

int main(int argc, char** argv) {
  std::string binary = bench::TextArgument(argc, argv, "--binary", NEBULOX_BINARY);
  int samples = bench::IntArgument(argc, argv, "--samples", 200);
  int quiet = bench::IntArgument(argc, argv, "--quiet", 80);
  support::ScratchDir dir;
  std::vector<std::string> program = {binary};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--record") == 0)
      program.insert(program.end(), {"--record", (dir.Path() / "answer.rec").string()});
    if (std::strcmp(argv[i], "--no-journal") == 0)
      std::filesystem::create_directory(dir.Path() / "Nebulox.journal");
  }
  Session s(program, dir, quiet);
  if (!s.WaitFor("Alors ?", 5000)) {
    std::fprintf(stderr, "the briefing never came\n");
    return 1;
  }
  s.Key("10\r");
  s.Key("5\r");
  if (!s.WaitFor("C o n f i g", 5000)) {  // the menu, once the good-luck message has had its pause
    std::fprintf(stderr, "the menu never came\n");
    return 1;
  }

  Answers menu{"menu move", {}}, typed{"typed character", {}}, summary{"command summary", {}};
  for (int i = 0; i < samples; ++i) s.Measure(menu, kRight);
  // On to "Config", "Changer Setup": typed commands from now on.
  for (int column = 1 + samples % 5; column != 5; column = column % 5 + 1) s.Key(kRight);
  s.Key(kDown);
  s.Key(kDown);
  s.Key(kEnter);
  s.Key("50\r");
  s.Key(kDown);
  s.Key(kEnter);
  std::size_t before = s.Output().size();
  s.Key(kEnter);
  if (!s.WaitFor("C o m m a n d e   ?", 3000, before)) {
    std::fprintf(stderr, "the typed command prompt never came\n");
    std::fwrite(s.Output().data(), 1, s.Output().size(), stderr);
    return 1;
  }
  for (int i = 0; i < samples; ++i) s.Measure(typed, i % 2 == 0 ? "7" : kBackspace);
  for (int i = 0; i < samples / 2; ++i) {
    s.Key("0");
    s.Measure(summary, kEnter);  // the summary over the chart
    s.Key("6\r");                // "Tableau": the chart back for the next one
  }

  std::printf("answer time (ms)   samples    median       p99       max  missing\n");
  Print(menu);
  Print(typed);
  Print(summary);
  std::printf("peak memory (VmHWM) after the session: %ld kB\n", s.PeakKb());
  return 0;
}
