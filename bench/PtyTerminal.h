// Curses started on a pseudo-terminal of 80 x 25 exactly as the terminal front-end starts it,
// with every byte the terminal end receives counted: the painter's output as a terminal gets it.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "support/Pty.h"

struct screen;  // curses' SCREEN

namespace bench {

class PtyTerminal {
 public:
  explicit PtyTerminal(const char* type = "xterm-256color");
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // The bytes the terminal received since the last call, once all that was written has arrived.
  std::size_t TakeBytes();
  // What they were (kept since the last call, for looking at a frame).
  std::string TakeText();
  // Where curses writes: the painter writes its frames there too.
  int OutputFd() const;

 private:
  void Read();
  void Sync();

  support::Pty pty_;
  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
  screen* screen_ = nullptr;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::string received_;
  uint64_t marks_ = 0, marksTaken_ = 0;
};

}  // namespace bench
