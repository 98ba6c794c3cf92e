#include "platform/terminal/TermSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/terminal/TermWrite.h"

namespace terminal {
namespace {

constexpr std::array<int, 3> kJobControl = {SIGTSTP, SIGCONT, SIGWINCH};
// Besides the real-time signals: every signal whose default action ends the process and that
// is no fault of the program's own.
constexpr std::array<int, 15> kEnding = {SIGINT,  SIGTERM, SIGHUP,  SIGUSR1,   SIGUSR2,
                                         SIGALRM, SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF,
                                         SIGSYS,  SIGTRAP, SIGIO,   SIGPWR,    SIGSTKFLT};
constexpr std::array<int, 6> kFatal = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGQUIT};
// How long an ending signal waits for the game to end by itself before it ends it.
constexpr unsigned kStuckSeconds = 2;
// How long the emergency restore waits for a terminal that takes no output.
constexpr int kRestoreWaitMs = 300, kRestoreStepMs = 50;

// A signal handler reaches nothing but globals: this is the one piece of mutable global state,
// filled before the handlers are installed and only read by them.
struct SignalState {
  int pipeRead = -1;
  int pipeWrite = -1;
  termios saved{};
  char restore[512] = {};
  volatile sig_atomic_t restoreLen = 0;
  volatile sig_atomic_t ending = 0;  // the signal the game ends with, once there is one
  struct sigaction previous[std::size(kFatal)] = {};
};
SignalState gSignals;

// Writes what the terminal takes within a moment; a terminal that has stopped taking output
// (flow control, a stalled link) does not hold the process.
void WriteWithoutBlocking(int fd, const char* bytes, std::size_t n) {
  int flags = fcntl(fd, F_GETFL);
  bool blocking = flags >= 0 && !(flags & O_NONBLOCK);
  if (blocking) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  // Unlike a frame's, the restore's waits are bounded in all, even for a terminal that trickles.
  int waited = 0;
  WriteToTerminal(fd, std::string_view(bytes, n), [fd, &waited] {
    WaitForRoom(fd, kRestoreStepMs);
    waited += kRestoreStepMs;
    return waited < kRestoreWaitMs;
  });
  // The file description is the shell's too.
  if (blocking) fcntl(fd, F_SETFL, flags);
}

void EmergencyRestore() {
  if (gSignals.restoreLen > 0)
    WriteWithoutBlocking(STDOUT_FILENO, gSignals.restore,
                         static_cast<std::size_t>(gSignals.restoreLen));
  tcsetattr(STDIN_FILENO, TCSANOW, &gSignals.saved);
}

bool IsJobControl(int sig) {
  return std::find(kJobControl.begin(), kJobControl.end(), sig) != kJobControl.end();
}

void OnNotedSignal(int sig) {
  int savedErrno = errno;
  if (!IsJobControl(sig)) {
    // A second ending signal, or the wait for the first one run out (SIGALRM), while the game
    // has not ended: it is stuck somewhere (a write to a stalled terminal, say), so restore the
    // terminal here and go.
    if (gSignals.ending != 0) {
      EmergencyRestore();
      _exit(128 + gSignals.ending);
    }
    gSignals.ending = sig;
    alarm(kStuckSeconds);
  }
  unsigned char b = static_cast<unsigned char>(sig);
  ssize_t n = write(gSignals.pipeWrite, &b, 1);
  (void)n;
  errno = savedErrno;
}

// The kernel's own for a write of ours past the file-size limit: the write fails (EFBIG) and
// its writer reports it. From anyone else it ends the game like the other ending signals.
void OnFileSizeLimit(int sig, siginfo_t* info, void*) {
  if (info != nullptr && info->si_code == SI_USER && info->si_pid == getpid()) return;
  OnNotedSignal(sig);
}

bool IsFault(int sig) {
  return sig == SIGSEGV || sig == SIGBUS || sig == SIGILL || sig == SIGFPE;
}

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
  for (int sig : kJobControl) sigaction(sig, &sa, nullptr);
  for (int sig : kEnding) sigaction(sig, &sa, nullptr);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaction(sig, &sa, nullptr);

  struct sigaction limit {};
  sigemptyset(&limit.sa_mask);
  limit.sa_sigaction = OnFileSizeLimit;
  limit.sa_flags = SA_RESTART | SA_SIGINFO;
  sigaction(SIGXFSZ, &limit, nullptr);

  struct sigaction fatal {};
  sigemptyset(&fatal.sa_mask);
  fatal.sa_sigaction = OnFatalSignal;
  fatal.sa_flags = SA_NODEFER | SA_SIGINFO;
  for (std::size_t i = 0; i < kFatal.size(); ++i)
    sigaction(kFatal[i], &fatal, &gSignals.previous[i]);
  return true;
}

void SetEmergencyRestore(std::string_view sequences) {
  gSignals.restoreLen = 0;
  std::size_t n = std::min(sequences.size(), sizeof gSignals.restore);
  if (n > 0) std::memcpy(gSignals.restore, sequences.data(), n);
  gSignals.restoreLen = static_cast<sig_atomic_t>(n);
}

void EndingWith(int sig) {
  if (gSignals.ending == 0) gSignals.ending = sig;
  alarm(kStuckSeconds);
}

void RestoreSavedModes() {
  tcsetattr(STDIN_FILENO, TCSANOW, &gSignals.saved);
}

int SignalPipe() {
  return gSignals.pipeRead;
}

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
  struct sigaction dfl {
  }, ours{};
  sigemptyset(&dfl.sa_mask);
  dfl.sa_handler = SIG_DFL;
  sigaction(SIGTSTP, &dfl, &ours);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace terminal
