#include "platform/terminal/TermSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace terminal {
namespace {

constexpr std::array<int, 6> kNoted = {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::array<int, 6> kFatal = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGQUIT};

// A signal handler reaches nothing but globals: this is the one piece of mutable global state,
// filled before the handlers are installed and only read by them.
struct SignalState {
  int pipeRead = -1;
  int pipeWrite = -1;
  termios saved{};
  char restore[512] = {};
  volatile sig_atomic_t restoreLen = 0;
  volatile sig_atomic_t terminating = 0;
  struct sigaction previous[std::size(kFatal)] = {};
};
SignalState gSignals;

void EmergencyRestore() {
  if (gSignals.restoreLen > 0) {
    ssize_t n = write(STDOUT_FILENO, gSignals.restore, static_cast<size_t>(gSignals.restoreLen));
    (void)n;
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &gSignals.saved);
}

bool IsTermination(int sig) { return sig == SIGINT || sig == SIGTERM || sig == SIGHUP; }

void OnNotedSignal(int sig) {
  int savedErrno = errno;
  // A second termination signal while the first waits to be handled: the program is stuck
  // somewhere (a stalled write, say), so restore the terminal here and go.
  if (IsTermination(sig)) {
    if (gSignals.terminating) {
      EmergencyRestore();
      _exit(128 + sig);
    }
    gSignals.terminating = 1;
  }
  unsigned char b = static_cast<unsigned char>(sig);
  ssize_t n = write(gSignals.pipeWrite, &b, 1);
  (void)n;
  errno = savedErrno;
}

bool IsFault(int sig) { return sig == SIGSEGV || sig == SIGBUS || sig == SIGILL || sig == SIGFPE; }

void OnFatalSignal(int sig, siginfo_t* info, void*) {
  EmergencyRestore();
  // Hand the signal on to whoever had it before (the default action, or a sanitizer's report).
  auto* at = std::find(kFatal.begin(), kFatal.end(), sig);
  struct sigaction before = gSignals.previous[at - kFatal.begin()];
  if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_IGN) before.sa_handler = SIG_DFL;
  sigaction(sig, &before, nullptr);
  // A fault of the program itself happens again on return, then with its own details; any
  // other signal is sent again.
  if (!(IsFault(sig) && info != nullptr && info->si_code > 0)) raise(sig);
}

}  // namespace

bool InstallSignalHandlers(const termios& saved) {
  gSignals.saved = saved;
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  gSignals.pipeRead = fds[0];
  gSignals.pipeWrite = fds[1];

  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = OnNotedSignal;
  sa.sa_flags = SA_RESTART;
  for (int sig : kNoted) sigaction(sig, &sa, nullptr);

  struct sigaction fatal {};
  sigemptyset(&fatal.sa_mask);
  fatal.sa_sigaction = OnFatalSignal;
  fatal.sa_flags = SA_NODEFER | SA_SIGINFO;
  for (std::size_t i = 0; i < kFatal.size(); ++i) sigaction(kFatal[i], &fatal, &gSignals.previous[i]);
  return true;
}

void SetEmergencyRestore(std::string_view sequences) {
  gSignals.restoreLen = 0;
  std::size_t n = std::min(sequences.size(), sizeof gSignals.restore);
  if (n > 0) std::memcpy(gSignals.restore, sequences.data(), n);
  gSignals.restoreLen = static_cast<sig_atomic_t>(n);
}

void RestoreSavedModes() { tcsetattr(STDIN_FILENO, TCSANOW, &gSignals.saved); }

int SignalPipe() { return gSignals.pipeRead; }

std::vector<int> TakeSignals() {
  std::vector<int> sigs;
  unsigned char buf[64];
  for (;;) {
    ssize_t n = read(gSignals.pipeRead, buf, sizeof buf);
    if (n <= 0) break;
    sigs.insert(sigs.end(), buf, buf + n);
  }
  return sigs;
}

void StopProcess() {
  struct sigaction dfl {}, ours {};
  sigemptyset(&dfl.sa_mask);
  dfl.sa_handler = SIG_DFL;
  sigaction(SIGTSTP, &dfl, &ours);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace terminal
