// Signals in the terminal front-end: a self-pipe that wakes the wait for the signals the
// front-end handles in order, and a last-resort restore of the terminal when a signal ends the
// game at once, which never blocks on a terminal that has stopped taking output.
#pragma once
#include <termios.h>

#include <string_view>
#include <vector>

namespace terminal {

// Installs the handlers. Noted on the pipe: SIGTSTP, SIGCONT, SIGWINCH, and every signal whose
// default action ends the process with no fault of the program's (SIGINT, SIGTERM, SIGHUP,
// SIGUSR1, SIGALRM, SIGPIPE, the real-time signals...), which the front-end ends the game on
// with 128 + the signal. A file-size limit met by a write of the program's own only makes the
// write fail. The faults (SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, and SIGQUIT from Ctrl-\)
// restore the terminal at once and go on to whoever had them. saved: the tty modes to put back
// in an emergency. False when the pipe cannot be made.
bool InstallSignalHandlers(const termios& saved);
// What to write to the terminal to leave full-screen mode when dying of a signal; empty while
// the terminal is not in full-screen mode.
void SetEmergencyRestore(std::string_view sequences);
// The game is about to end with 128 + sig: should putting the terminal back block for more than
// a moment (a stalled terminal, a stopped link), the emergency restore ends the process instead.
// A noted ending signal starts the same count by itself, in case the game is stuck in a write.
void EndingWith(int sig);
// Puts the tty modes given at installation back.
void RestoreSavedModes();
// The read end of the pipe, for poll().
int SignalPipe();
// The signals noted since the last call, in order of arrival. Never blocks.
std::vector<int> TakeSignals();
// Ctrl-Z in earnest: the default action of SIGTSTP (the process stops here until SIGCONT).
void StopProcess();

}  // namespace terminal
