#include "bench/PtyTerminal.h"

#include <unistd.h>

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
  reader_ = std::thread([this] { Read(); });
  std::setlocale(LC_ALL, "C.UTF-8");
  out_ = fdopen(dup(pty_.Terminal()), "w");
  in_ = fdopen(dup(pty_.Terminal()), "r");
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
  pty_.CloseTerminal();  // the reader sees the end of the terminal and stops
  reader_.join();
}

void PtyTerminal::Read() {
  for (std::string chunk; pty_.Read(chunk, -1) > 0; chunk.clear()) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (char c : chunk) {
      if (c == kMark)
        ++marks_;
      else
        received_ += c;
    }
    arrived_.notify_all();
  }
  std::lock_guard<std::mutex> lock(mutex_);
  marks_ = UINT64_MAX;
  arrived_.notify_all();
}

void PtyTerminal::Sync() {
  if (write(pty_.Terminal(), &kMark, 1) != 1)
    throw std::runtime_error("cannot write to the pseudo-terminal");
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

int PtyTerminal::OutputFd() const {
  return fileno(out_);
}

std::size_t PtyTerminal::TakeBytes() {
  return TakeText().size();
}

}  // namespace bench
