// Timing of the terminal front-end on the real clock: Pause(20) and the 70 Hz WaitRetrace, each
// against its ideal end. The benchmark runs itself on a pseudo-terminal it owns, where the
// terminal front-end can start, and reads the results back through a pipe.
//   nebulox_bench_timing [--pauses N] [--retraces N]
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "bench/PtyProcess.h"
#include "console/Console.h"
#include "platform/files/DiskFiles.h"
#include "platform/terminal/TerminalFrontend.h"
#include "support/Pty.h"

namespace {

constexpr double kTickNs = 1e9 / 70;

int64_t MonotonicMs() {
  return bench::NowNs() / 1000000;
}

// In the child, on the pseudo-terminal: one line per wait, "pause <error ms>" or "retrace <error
// ms>".
[[noreturn]] void Measure(int out, int pauses, int retraces) {
  std::string error;
  auto front = TerminalFrontend::Open(nullptr, error);
  if (!front) {
    dprintf(out, "error %s\n", error.c_str());
    _exit(2);
  }
  DiskFiles disk(Owners::kKept);
  Console con(*front, disk);
  // The front-end's clock counts whole milliseconds from its start: find that start.
  int64_t zeroNs = 0;
  for (;;) {
    int64_t before = MonotonicMs(), now = front->Now(), after = MonotonicMs();
    if (before == after) {
      zeroNs = (before - now) * 1000000;
      break;
    }
  }
  std::string lines;
  char line[64];
  for (int i = 0; i < pauses; ++i) {
    int64_t start = bench::NowNs();
    con.Pause(20);
    std::snprintf(line, sizeof line, "pause %.4f\n",
                  static_cast<double>(bench::NowNs() - start) / 1e6 - 200);
    lines += line;
  }
  for (int i = 0; i < retraces; ++i) {
    int64_t start = bench::NowNs();
    con.WaitRetrace();
    int64_t end = bench::NowNs();
    double tick = (std::floor(static_cast<double>(start - zeroNs) / kTickNs) + 1) * kTickNs +
                  static_cast<double>(zeroNs);
    std::snprintf(line, sizeof line, "retrace %.4f\n", (static_cast<double>(end) - tick) / 1e6);
    lines += line;
  }
  if (write(out, lines.data(), lines.size()) < 0) _exit(3);
  close(out);
  con.Exit(0);
}

void Print(const char* what, const std::vector<double>& errors) {
  std::vector<double> size;
  for (double e : errors) size.push_back(std::fabs(e));
  std::printf("%-22s %6zu %10.3f %10.3f %10.3f\n", what, errors.size(),
              bench::Quantile(errors, 0.5), bench::Quantile(size, 0.5), bench::Quantile(size, 1.0));
}

}  // namespace

int main(int argc, char** argv) {
  int pauses = bench::IntArgument(argc, argv, "--pauses", 50);
  int retraces = bench::IntArgument(argc, argv, "--retraces", 700);
  int results[2];
  if (pipe(results) != 0) return 1;
  support::Pty pty;
  pid_t pid = pty.Start([&] {
    close(results[0]);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    Measure(results[1], pauses, retraces);
  });
  close(results[1]);
  const int master = pty.Master();
  // Whatever the child draws is read and dropped, so it never waits on a full terminal.
  std::string text;
  pollfd fds[2] = {{master, POLLIN, 0}, {results[0], POLLIN, 0}};
  for (bool open = true; open;) {
    if (poll(fds, 2, -1) < 0) break;
    char buf[4096];
    if (fds[0].revents & POLLIN) {
      if (read(master, buf, sizeof buf) <= 0) fds[0].fd = -1;
    } else if (fds[0].revents) {
      fds[0].fd = -1;
    }
    if (fds[1].revents) {
      ssize_t n = read(results[0], buf, sizeof buf);
      if (n > 0)
        text.append(buf, static_cast<std::size_t>(n));
      else
        open = false;
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  std::vector<double> pause, retrace;
  std::istringstream in(text);
  for (std::string kind; in >> kind;) {
    if (kind == "error") {
      std::string rest;
      std::getline(in, rest);
      std::fprintf(stderr, "the terminal front-end did not start:%s\n", rest.c_str());
      return 1;
    }
    double e = 0;
    in >> e;
    (kind == "pause" ? pause : retrace).push_back(e);
  }
  std::printf("error (ms)             waits     median  |median|    max|e|\n");
  Print("Pause(20)", pause);
  Print("WaitRetrace (70 Hz)", retrace);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
