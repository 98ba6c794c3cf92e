#include "platform/terminal/TerminalFrontend.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "console/Printable.h"
#include "console/Text.h"
#include "platform/terminal/Curses.h"
#include "platform/terminal/TermEnv.h"
#include "platform/terminal/TermInput.h"
#include "platform/terminal/TermSignals.h"

namespace {

constexpr int kSizeRecheckMs = 1000;  // while too small, in case a resize went unsignalled
constexpr int kAnswerWaitMs = 150;    // what a terminal that answers no query costs at start

int64_t MonotonicMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t{ts.tv_sec} * 1000 + ts.tv_nsec / 1000000;
}

std::string TerminfoString(const char* cap) {
  const char* s = tigetstr(cap);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

}  // namespace

std::unique_ptr<TerminalFrontend> TerminalFrontend::Open(catalogue::Language language,
                                                         std::string& error) {
  using catalogue::SayOutside;
  error = terminal::EnvironmentProblem(language);
  if (!error.empty()) return nullptr;
  termios saved;
  if (tcgetattr(STDIN_FILENO, &saved) != 0) {
    error = SayOutside(language, Tr("free", "impossible de lire les modes du terminal : %s"_cp),
                       {std::strerror(errno)});
    return nullptr;
  }
  // Ours before curses starts, so curses installs none of its own.
  if (!terminal::InstallSignalHandlers(saved)) {
    error = SayOutside(language,
                       Tr("free", "impossible de mettre en place le traitement des signaux"_cp));
    return nullptr;
  }
  const char* name = std::getenv("TERM");
  // newterm, unlike initscr, reports a failure instead of ending the program.
  SCREEN* s = newterm(name, stdout, stdin);
  if (s == nullptr) {
    error = SayOutside(language, Tr("free", "impossible de démarrer le type de terminal « %s »"_cp),
                       {name});
    return nullptr;
  }
  if (start_color() != OK || COLORS < 8) {
    endwin();
    delscreen(s);
    terminal::RestoreSavedModes();
    error = terminal::NoColours(language, name);
    return nullptr;
  }
  return std::unique_ptr<TerminalFrontend>(new TerminalFrontend(s));
}

void terminal::SetCursesModes() {
  cbreak();  // keeps Ctrl-C and Ctrl-Z as signals
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  idlok(stdscr, TRUE);  // lets curses scroll the terminal instead of resending rows
  typeahead(-1);        // a refresh is never left half done because a key came in
  leaveok(stdscr, TRUE);
  set_escdelay(terminal::kEscapeDelayMs);
  curs_set(0);
  // Ctrl-S and Ctrl-Q are keys like the others: with flow control on, Ctrl-S would stop the
  // output and freeze the game in its next write. Curses keeps the modes as the game's own, for
  // its return from a suspension; leaving it gives the terminal its flow control back.
  termios modes;
  if (tcgetattr(STDIN_FILENO, &modes) == 0 && (modes.c_iflag & IXON)) {
    modes.c_iflag &= ~tcflag_t{IXON};
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  }
  def_prog_mode();
}

TerminalFrontend::TerminalFrontend(screen* term) : term_(term) {
  start_ = MonotonicMs();
  terminal::SetCursesModes();
  painter_.Init();
  altScreen_ = !TerminfoString("smcup").empty();
  restore_ = TerminfoString("sgr0") + TerminfoString("cnorm") + TerminfoString("rmkx");
  leaveAlt_ = TerminfoString("rmcup");
  ArmEmergencyRestore();
  CheckSize();
  Repaint();
  input_.Detect(kAnswerWaitMs, [this] { return Now(); });
  KittyOn();
}

TerminalFrontend::~TerminalFrontend() {
  Restore();
}

int64_t TerminalFrontend::Now() {
  return MonotonicMs() - start_;
}

ClockTime TerminalFrontend::WallClock() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  return {static_cast<uint8_t>(local.tm_hour), static_cast<uint8_t>(local.tm_min),
          static_cast<uint8_t>(std::min(local.tm_sec, 59)),
          static_cast<uint16_t>(ts.tv_nsec / 1000000)};
}

void TerminalFrontend::Poll(std::vector<KeyAction>& out) {
  HandleSignals();
  if (small_) return;  // keys wait in the terminal until the game can be seen
  if (!input_.Read(Now(), out)) Terminate(SIGHUP);  // the end of the input: the terminal is gone
}

void TerminalFrontend::KittyOn() {
  if (!input_.Kitty() || kittyOn_) return;
  terminal::SendToTerminal(terminal::kKittyPush);
  kittyOn_ = true;
  input_.SetReports(true);
  ArmEmergencyRestore();
}

// Before curses leaves the alternate screen: the mode belongs to the screen it was pushed on.
void TerminalFrontend::KittyOff() {
  if (!kittyOn_) return;
  kittyOn_ = false;
  input_.SetReports(false);
  ArmEmergencyRestore();
  terminal::SendToTerminal(terminal::kKittyPop);
}

void TerminalFrontend::ArmEmergencyRestore() {
  terminal::SetEmergencyRestore(restore_ + std::string(kittyOn_ ? terminal::kKittyPop : "") +
                                leaveAlt_);
}

void TerminalFrontend::Wait(int64_t deadline, bool /*wantsInput*/) {
  HandleSignals();
  // Too small to play: the game waits here, in the notice, until the terminal grows.
  while (small_) {
    if (PollInput(kSizeRecheckMs, kittyOn_)) {
      // Keys wait until the game can be seen; under the kitty protocol they are read and kept
      // meanwhile, so that Ctrl-C and Ctrl-Z act at once, as the terminal's own would.
      if (kittyOn_ && !input_.Keep(Now())) Terminate(SIGHUP);
      HandleSignals();
      continue;
    }
    CheckSize();
    if (!small_) Repaint();
  }
  // An unfinished sequence is taken as it stands once the Escape delay is over.
  deadline = std::min(deadline, input_.FlushTime());
  int timeout = -1;
  if (deadline != kForever)
    timeout = static_cast<int>(std::clamp<int64_t>(deadline - Now(), 0, INT_MAX));
  PollInput(timeout, true);
  HandleSignals();
}

// Blocks in poll() on the signal pipe and the keyboard for at most timeoutMs (-1: no limit).
// Without keys the keyboard is still watched, for its hangup only.
bool TerminalFrontend::PollInput(int timeoutMs, bool withKeys) {
  pollfd fds[2] = {{terminal::SignalPipe(), POLLIN, 0},
                   {STDIN_FILENO, short(withKeys ? POLLIN : 0), 0}};
  int n = poll(fds, 2, timeoutMs);
  if (n <= 0) return false;
  // The terminal went away, whether or not a SIGHUP reaches us: end as a hangup would.
  if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) Terminate(SIGHUP);
  // Readable with nothing to read is the end of the input: waiting on would never block.
  int queued = 0;
  if ((fds[1].revents & POLLIN) && (ioctl(STDIN_FILENO, FIONREAD, &queued) != 0 || queued == 0))
    Terminate(SIGHUP);
  return true;
}

void TerminalFrontend::Present(const Screen& screen) {
  painter_.Take(screen);
  if (!small_ && active_) painter_.Draw();
}

void TerminalFrontend::SetStatus(std::string_view text) {
  status_ = printable::Printable(text, true);  // shown in the title too
  ShowStatus();
}

// Below the screen when the terminal has a row to spare, else in its title.
void TerminalFrontend::ShowStatus() {
  if (small_ || !active_) return;
  bool below = LINES > terminal::TermPainter::kRows;
  if (below) {
    if (!status_.empty() || statusBelow_) painter_.DrawStatus(status_);
    statusBelow_ = !status_.empty();
    if (!title_.empty()) SetTitle("");
  } else {
    SetTitle(status_);
  }
}

void TerminalFrontend::SetTitle(const std::string& text) {
  if (text == title_) return;
  // The terminal's title goes on its stack first, to come back when the program ends.
  if (!titlePushed_) terminal::SendToTerminal("\x1b[22;2t");
  titlePushed_ = true;
  terminal::SendToTerminal("\x1b]2;" + text + "\x07");
  title_ = text;
}

void TerminalFrontend::HandleSignals() {
  bool resized = false, resumed = false;
  // Until the pipe is empty: the SIGCONT that ends a suspension arrives while it is handled.
  for (std::vector<int> sigs; !(sigs = terminal::TakeSignals()).empty();) {
    for (int sig : sigs) {
      switch (sig) {
        case SIGTSTP:
          Suspend();
          resumed = true;
          break;
        case SIGCONT:
          resumed = true;
          break;
        case SIGWINCH:
          resized = true;
          break;
        default:  // every other signal noted ends the game
          Terminate(sig);
      }
    }
  }
  if (!resized && !resumed) return;
  if (resumed) reset_prog_mode();  // whoever stopped us may have changed the modes
  CheckSize();
  Repaint();
  if (resumed) KittyOn();  // on the alternate screen again, which the repaint brought back
}

void TerminalFrontend::Suspend() {
  KittyOff();
  terminal::SetEmergencyRestore({});
  endwin();
  terminal::StopProcess();
  // Continued: the next refresh takes the terminal back.
  ArmEmergencyRestore();
}

void TerminalFrontend::CheckSize() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
      (ws.ws_row != LINES || ws.ws_col != COLS))
    resize_term(ws.ws_row, ws.ws_col);
  small_ = LINES < terminal::TermPainter::kRows || COLS < terminal::TermPainter::kColumns;
}

void TerminalFrontend::Repaint() {
  werase(stdscr);
  clearok(curscr, TRUE);
  painter_.Invalidate();
  if (small_) {
    DrawNotice();
    return;
  }
  painter_.Draw();
  wrefresh(stdscr);
  statusBelow_ = false;  // the row was cleared with the rest
  ShowStatus();
}

// Written as the frames are, over the whole terminal: curses' own clear would start wherever it
// last left the cursor, which the frames have moved since.
void TerminalFrontend::DrawNotice() {
  curs_set(0);
  wrefresh(stdscr);  // curses takes the terminal first (its alternate screen), if not yet done
  painter_.Notice(
      {"Nebulox a besoin d'un terminal d'au moins 80 \u00D7 25.",
       "Agrandissez-le, la partie reprendra.",
       "(actuellement " + std::to_string(COLS) + " \u00D7 " + std::to_string(LINES) + ")",
       "Please enlarge the terminal to at least 80 x 25."},
      COLS, LINES);
}

void TerminalFrontend::Restore() {
  if (!active_) return;
  if (titlePushed_) {
    SetTitle("");
    terminal::SendToTerminal("\x1b[23;2t");
  }
  active_ = false;
  KittyOff();
  terminal::SetEmergencyRestore({});
  endwin();
  delscreen(term_);
  terminal::RestoreSavedModes();
}

// Ends at once, without the work of a normal exit: the terminal may be gone, and the shell's
// hangup sends SIGCONT to what is left, which cancels the stop a sanitizer's leak check waits
// for at exit (the process then spins until killed).
void TerminalFrontend::Terminate(int sig) {
  terminal::EndingWith(sig);
  Restore();
  std::fflush(stdout);
  _exit(128 + sig);
}

void TerminalFrontend::Exit(int code, std::string_view report) {
  Restore();
  // The closing screen stays in the terminal: curses drew it on the alternate screen, which is
  // gone now, so print it again where the shell will carry on below it.
  if (altScreen_) std::fputs(painter_.PlainFrame().c_str(), stdout);
  std::fflush(stdout);
  if (!report.empty()) printable::ToStderr(report);
  std::exit(code);
}
