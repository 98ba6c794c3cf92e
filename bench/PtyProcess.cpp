/*
 * Runs a program on a pseudo-terminal and gathers its output in one growing buffer, along with the
 * monotonic time of the latest read. Both waiting methods and Stop pull output through ReadSome,
 * so output_ and lastNs_ advance only while one of them runs. The free functions at the end
 * compute a quantile, pick command-line values and build the program's environment.
 */
#include "bench/PtyProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <stdexcept>

namespace bench {

int64_t NowNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t{ts.tv_sec} * 1000000000 + ts.tv_nsec;
}

PtyProcess::PtyProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                       const std::string& dir) {
  // These arrays borrow the strings' own buffers, and execve needs each one closed by a null
  // pointer.
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_ = pty_.Start([&] {
    if (chdir(dir.c_str()) != 0) _exit(126);
    execve(args[0], args.data(), envp.data());
  });
}

PtyProcess::~PtyProcess() {
  Stop();
}

void PtyProcess::Send(std::string_view bytes) {
  if (!pty_.Write(bytes)) throw std::runtime_error("cannot write to the program's terminal");
}

std::size_t PtyProcess::ReadSome(int timeoutMs, int64_t& lastNs) {
  // A request may be split between two reads, so the search backs up two bytes: with 10 bytes held
  // it starts at 8. A request already answered cannot match again, since at most two of its three
  // bytes are in range.
  const std::size_t from = output_.size() < 2 ? 0 : output_.size() - 2;
  std::size_t n = pty_.Read(output_, std::max(timeoutMs, 0));
  if (n == 0) return 0;
  lastNs = lastNs_ = NowNs();
  // Every terminal answers a request for its device attributes at once (the game asks at start,
  // after the kitty keyboard query, and waits for the answer).
  for (std::size_t at = output_.find("\x1b[c", from); at != std::string::npos;
       at = output_.find("\x1b[c", at + 3))
    Send(support::kDeviceAttributes);
  return n;
}

PtyProcess::Burst PtyProcess::ReadUntilQuiet(int quietMs, int limitMs, bool newBytes) {
  Burst b;
  const int64_t quiet = int64_t{quietMs} * 1000000, limit = NowNs() + int64_t{limitMs} * 1000000;
  // Quiet since when: the first byte of the answer, or what came before when that will do.
  int64_t since = newBytes ? 0 : lastNs_;
  for (;;) {
    int64_t now = NowNs();
    // A since of 0 means no byte yet, so silence alone cannot complete the burst and only the
    // limit ends it.
    if (since && now >= since + quiet) {
      b.complete = true;
      return b;
    }
    if (now >= limit) return b;
    int64_t until = since ? std::min(limit, since + quiet) : limit;
    int64_t last = 0;
    // Rounds up to whole milliseconds: with 1 ns left the timeout is 1, where 0 would make the
    // loop spin.
    if (std::size_t n = ReadSome(static_cast<int>((until - now + 999999) / 1000000), last)) {
      b.bytes += n;
      b.lastNs = since = last;
    }
  }
}

bool PtyProcess::ReadUntil(std::string_view text, int limitMs, std::size_t from) {
  int64_t limit = NowNs() + int64_t{limitMs} * 1000000;
  // Fixed once, before any read, so the starting point does not move as output_ grows.
  if (from == std::string::npos) from = output_.size();
  while (output_.find(text, from) == std::string::npos) {
    int64_t now = NowNs();
    if (now >= limit) return false;
    int64_t last = 0;
    ReadSome(static_cast<int>((limit - now) / 1000000) + 1, last);
  }
  return true;
}

long PtyProcess::PeakKb() const {
  std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

int PtyProcess::Stop() {
  // A second call, such as the destructor's after an explicit Stop, returns here without
  // signalling anything.
  if (pid_ <= 0) return -1;
  int status = 0;
  kill(pid_, SIGTERM);
  // At most 100 reads of 10 ms, so about a second of grace before SIGKILL.
  for (int i = 0; i < 100; ++i) {
    int64_t last = 0;
    ReadSome(10, last);  // the terminal's restore, so the program is never stuck writing it
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return status;
    }
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return status;
}

double Quantile(std::vector<double> samples, double q) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  // With 20 samples, q = 0.5 gives rank 10, index 9, and q = 1 gives index 19; q = 0 takes the
  // smallest.
  auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(samples.size())));
  return samples[std::min(samples.size() - 1, rank == 0 ? 0 : rank - 1)];
}

int IntArgument(int argc, char** argv, std::string_view name, int fallback) {
  // Stops one short of argc so that argv[i + 1] is a value; a name given last yields the fallback.
  for (int i = 1; i + 1 < argc; ++i)
    if (name == argv[i]) return std::atoi(argv[i + 1]);
  return fallback;
}

std::string TextArgument(int argc, char** argv, std::string_view name, std::string fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (name == argv[i]) return argv[i + 1];
  return fallback;
}

std::vector<std::string> GameEnvironment(const std::string& dir) {
  return {"TERM=xterm-256color", "LANG=C.UTF-8", "NEBULOX_SEED=3", "HOME=" + dir, "PATH=" + dir};
}

}  // namespace bench
