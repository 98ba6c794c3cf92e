// Signals in the terminal front-end: a self-pipe that wakes the wait for the signals the
// front-end handles in order, and a last-resort restore of the terminal on a fatal signal.
#pragma once
#include <termios.h>

#include <string_view>
#include <vector>

namespace terminal {

// Installs the handlers for SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH (noted on the
// pipe) and for the fatal ones (SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, and SIGQUIT from Ctrl-\). saved: the tty modes to put back in an emergency.
// False when the pipe cannot be made.
bool InstallSignalHandlers(const termios& saved);
// What to write to the terminal to leave full-screen mode when dying of a signal; empty while
// the terminal is not in full-screen mode.
void SetEmergencyRestore(std::string_view sequences);
// Puts the tty modes given at installation back.
void RestoreSavedModes();
// The read end of the pipe, for poll().
int SignalPipe();
// The signals noted since the last call, in order of arrival. Never blocks.
std::vector<int> TakeSignals();
// Ctrl-Z in earnest: the default action of SIGTSTP (the process stops here until SIGCONT).
void StopProcess();

}  // namespace terminal
