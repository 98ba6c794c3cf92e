// A terminal that speaks the kitty keyboard protocol, as the program sees it: a pseudo-terminal
// of this process whose output is shown in a tmux pane, so the screen reads back as in the
// other tests. It answers the protocol's query and the device attributes (or, silent, nothing)
// and notes the modes pushed and popped; keys are sent as the bytes such a terminal sends.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/Pty.h"
#include "support/TerminalHarness.h"

namespace harness {

// The report of one key: its code, event (1 press, 2 repeat, 3 release), modifiers + 1 and
// the text it types (0: none).
inline std::string KittyKey(int code, int event = 1, int text = 0, int mods = 1) {
  std::string s =
      "\x1b[" + std::to_string(code) + ";" + std::to_string(mods) + ":" + std::to_string(event);
  if (text != 0) s += ";" + std::to_string(text);
  return s + "u";
}

class KittyTerminal {
 public:
  KittyTerminal(const TmuxPane& pane, bool answers) : answers_(answers) {
    // The pane passes the bytes on untouched and has nothing else to show.
    pane.Line("stty raw -echo; exec sleep 100000");
    WaitUntil([&] { return pane.Query("#{pane_current_command}") == "sleep"; });
    paneTty_ = open(pane.Query("#{pane_tty}").c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (pipe2(stop_, O_CLOEXEC) != 0) stop_[0] = stop_[1] = -1;
  }
  ~KittyTerminal() {
    if (pid_ > 0 && WaitExit(0) == -1) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (relay_.joinable()) {
      ssize_t n = write(stop_[1], "x", 1);
      (void)n;
      relay_.join();
    }
    for (int fd : {paneTty_, stop_[0], stop_[1]}) close(fd);
  }
  KittyTerminal(const KittyTerminal&) = delete;
  KittyTerminal& operator=(const KittyTerminal&) = delete;

  // Runs the program in its own session on this terminal.
  void Start(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"env", "TERM=xterm-256color", "LANG=C.UTF-8", Binary()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    for (std::string& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    pid_ = pty_.Start([&] { execvp("env", cargs.data()); });
    relay_ = std::thread([this] { Relay(); });
  }
  void Send(const std::string& bytes) const { pty_.Write(bytes); }
  pid_t Pid() const { return pid_; }
  // A new size, as a terminal window resized by the player (the program gets its SIGWINCH).
  void Resize(int columns, int rows) const { pty_.Resize(columns, rows); }
  // The status waitpid gives once the program has ended and all it sent has been read; -1
  // while it runs after ms.
  int WaitExit(int ms = 8000) {
    if (!ended_) ended_ = WaitUntil([&] { return waitpid(pid_, &status_, WNOHANG) == pid_; }, ms);
    if (!ended_) return -1;
    WaitUntil([&] { return relayDone_.load(); }, 3000);
    return status_;
  }
  // The keyboard modes the program asked for, in order: "push 27, pop".
  std::string Modes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return modes_;
  }

 private:
  void Relay() {
    std::string held;
    for (;;) {
      pollfd fds[2] = {{pty_.Master(), POLLIN, 0}, {stop_[0], POLLIN, 0}};
      if (poll(fds, 2, -1) < 0 || fds[1].revents) return;
      if (pty_.Read(held, 0) == 0) {  // the program and its terminal are gone
        relayDone_ = true;
        return;
      }
      std::string shown = Answer(held);
      ssize_t w = write(paneTty_, shown.data(), shown.size());
      (void)w;
    }
  }
  // Takes the keyboard protocol's requests out of what the program sent and answers the
  // queries; returns what the pane is to show. An unfinished sequence stays in out.
  std::string Answer(std::string& out) {
    std::string shown;
    std::size_t i = 0;
    while (i < out.size()) {
      if (out[i] != '\x1b' || (i + 1 < out.size() && out[i + 1] != '[')) {
        shown += out[i++];
        continue;
      }
      std::size_t end = i + 2;
      while (end < out.size() && out[end] >= 0x20 && out[end] <= 0x3F) ++end;
      if (end >= out.size()) break;
      std::string params = out.substr(i + 2, end - i - 2);
      char final = out[end];
      if (final == 'u' && !params.empty() &&
          std::string("?<>=").find(params[0]) != std::string::npos) {
        if (params == "?" && answers_) Send("\x1b[?0u");
        std::lock_guard<std::mutex> lock(mutex_);
        if (params[0] == '>')
          modes_ += (modes_.empty() ? "" : ", ") + std::string("push ") + params.substr(1);
        if (params[0] == '<') modes_ += (modes_.empty() ? "" : ", ") + std::string("pop");
      } else {
        if (final == 'c' && (params.empty() || params == "0") && answers_)
          Send(std::string(support::kDeviceAttributes));
        shown += out.substr(i, end + 1 - i);
      }
      i = end + 1;
    }
    out.erase(0, i);
    return shown;
  }

  bool answers_;
  support::Pty pty_;
  int paneTty_ = -1;
  int stop_[2] = {-1, -1};
  pid_t pid_ = -1;
  int status_ = 0;
  bool ended_ = false;
  std::thread relay_;
  std::atomic<bool> relayDone_ = false;
  mutable std::mutex mutex_;
  std::string modes_;
};

}  // namespace harness
