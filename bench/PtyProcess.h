// The real program on a pseudo-terminal of 80 x 25 that the benchmark owns: keys written to it,
// its output read back with the time each piece arrived.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/Pty.h"

namespace bench {

int64_t NowNs();  // CLOCK_MONOTONIC

class PtyProcess {
 public:
  // argv[0] is the program; env entries (NAME=value) are added to a plain environment.
  PtyProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::string& dir);
  ~PtyProcess();
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  pid_t Pid() const { return pid_; }
  int64_t StartedNs() const { return started_; }
  void Send(std::string_view bytes);

  struct Burst {
    std::size_t bytes = 0;
    int64_t lastNs = 0;     // when the last byte arrived (0: none)
    bool complete = false;  // quiet for the whole quiet time before the limit
  };
  // Reads until nothing has come for quietMs after the first new byte (or, when newBytes is
  // false, after the last byte read so far), or for limitMs in all.
  Burst ReadUntilQuiet(int quietMs, int limitMs, bool newBytes = true);
  // Reads until the output from byte `from` on holds text (by default, what comes from now
  // on), or limitMs; true when it came.
  bool ReadUntil(std::string_view text, int limitMs, std::size_t from = std::string::npos);
  const std::string& Output() const { return output_; }
  int64_t LastByteNs() const { return lastNs_; }
  // The peak resident memory so far, in kB (VmHWM), or -1.
  long PeakKb() const;
  // Ends the program (SIGTERM, then SIGKILL) and returns its wait status.
  int Stop();

 private:
  std::size_t ReadSome(int timeoutMs, int64_t& lastNs);

  int64_t started_ = NowNs();  // from before its terminal is opened
  support::Pty pty_;
  pid_t pid_ = -1;
  std::string output_;
  int64_t lastNs_ = 0;
};

// The value at quantile q (0..1) of samples, nearest rank.
double Quantile(std::vector<double> samples, double q);

// "--name value" from the command line, or the fallback.
int IntArgument(int argc, char** argv, std::string_view name, int fallback);
std::string TextArgument(int argc, char** argv, std::string_view name, std::string fallback);
// The environment the program is measured in: a UTF-8 xterm, a fixed seed, the folder as home.
std::vector<std::string> GameEnvironment(const std::string& dir);

}  // namespace bench
