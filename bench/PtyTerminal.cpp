#include "bench/PtyTerminal.h"

#include <pty.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <stdexcept>

#include "platform/terminal/Curses.h"
#include "platform/terminal/TerminalFrontend.h"

namespace bench {
namespace {

// Written straight to the terminal after a frame: curses never sends this byte, so everything
// before it belongs to the frame.
constexpr char kMark = '\x01';

}  // namespace

PtyTerminal::PtyTerminal(const char* type) {
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty failed");
  reader_ = std::thread([this] { Read(); });
  std::setlocale(LC_ALL, "C.UTF-8");
  out_ = fdopen(dup(slave_), "w");
  in_ = fdopen(dup(slave_), "r");
  screen_ = newterm(type, out_, in_);
  if (screen_ == nullptr) throw std::runtime_error(std::string("no terminal type ") + type);
  set_term(screen_);
  start_color();
  terminal::SetCursesModes();  // the terminal front-end's own
  // Its first repaint: the terminal cleared.
  werase(stdscr);
  clearok(curscr, TRUE);
  wrefresh(stdscr);
  TakeText();
}

PtyTerminal::~PtyTerminal() {
  endwin();
  delscreen(screen_);
  std::fclose(out_);
  std::fclose(in_);
  close(slave_);  // the reader sees the end of the terminal and stops
  reader_.join();
  close(master_);
}

void PtyTerminal::Read() {
  char buf[65536];
  for (;;) {
    ssize_t n = read(master_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    std::lock_guard<std::mutex> lock(mutex_);
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] == kMark)
        ++marks_;
      else
        received_ += buf[i];
    }
    arrived_.notify_all();
  }
  std::lock_guard<std::mutex> lock(mutex_);
  marks_ = UINT64_MAX;
  arrived_.notify_all();
}

void PtyTerminal::Sync() {
  if (write(slave_, &kMark, 1) != 1) throw std::runtime_error("cannot write to the pseudo-terminal");
  ++marksTaken_;
}

std::string PtyTerminal::TakeText() {
  Sync();
  std::unique_lock<std::mutex> lock(mutex_);
  arrived_.wait(lock, [&] { return marks_ >= marksTaken_; });
  std::string text;
  text.swap(received_);
  return text;
}

int PtyTerminal::OutputFd() const { return fileno(out_); }

std::size_t PtyTerminal::TakeBytes() { return TakeText().size(); }

}  // namespace bench
