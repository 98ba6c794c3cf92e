// Runs the built program as a player would: as a command, or inside a private tmux server whose
// 80 x 25 pane is typed into and read back, colours included.
#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/ScratchDir.h"

extern char** environ;

namespace harness {

struct Result {
  int status = -1;  // as waitpid gives it
  std::string out, err;
  int Code() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
};

inline std::string ReadAll(int fd) {
  std::string s;
  char buf[4096];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<size_t>(n));
  close(fd);
  return s;
}

// Runs argv with standard input from /dev/null; outputs captured.
inline Result Exec(const std::vector<std::string>& argv) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_adddup2(&fa, err[1], 2);
  for (int fd : {out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&fa, fd);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(out[1]);
  close(err[1]);
  Result r;
  r.out = ReadAll(out[0]);
  r.err = ReadAll(err[0]);
  if (rc == 0) waitpid(pid, &r.status, 0);
  return r;
}

inline const char* Binary() {
  return std::getenv("NEBULOX_BINARY");
}

inline bool HaveTmux() {
  return Exec({"tmux", "-V"}).Code() == 0;
}

inline bool WaitUntil(const std::function<bool()>& done, int ms = 8000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// One cell of the pane as tmux holds it: ANSI colour numbers (-1 the terminal's default).
struct PaneCell {
  std::string ch = " ";
  int fg = -1, bg = -1;
  bool bold = false, blink = false;
  bool reverse = false;  // while parsing; a parsed cell has its colours as seen
};
using PaneGrid = std::vector<std::vector<PaneCell>>;

inline void ApplySgr(const std::string& params, PaneCell& a) {
  std::vector<int> p;
  std::stringstream ss(params);
  for (std::string item; std::getline(ss, item, ';');)
    p.push_back(item.empty() ? 0 : std::stoi(item));
  if (p.empty()) p.push_back(0);
  for (std::size_t i = 0; i < p.size(); ++i) {
    int v = p[i];
    if (v == 0)
      a = PaneCell{};
    else if (v == 1)
      a.bold = true;
    else if (v == 22)
      a.bold = false;
    else if (v == 5)
      a.blink = true;
    else if (v == 25)
      a.blink = false;
    else if (v == 7)
      a.reverse = true;
    else if (v == 27)
      a.reverse = false;
    else if (v >= 30 && v <= 37)
      a.fg = v - 30;
    else if (v == 39)
      a.fg = -1;
    else if (v >= 40 && v <= 47)
      a.bg = v - 40;
    else if (v == 49)
      a.bg = -1;
    else if (v >= 90 && v <= 97)
      a.fg = v - 90 + 8;
    else if (v >= 100 && v <= 107)
      a.bg = v - 100 + 8;
    else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
      (v == 38 ? a.fg : a.bg) = p[i + 2];
      i += 2;
    }
  }
}

// What capture-pane -e prints, as rows of cells (its colour state runs on across lines).
inline PaneGrid ParseCapture(const std::string& s) {
  PaneGrid rows(1);
  PaneCell attr;
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    if (b == 0x1b && i + 1 < s.size() && s[i + 1] == '[') {
      std::size_t end = s.find_first_of("ABCDEFGHJKSTfmhlnr", i + 2);
      if (end == std::string::npos) break;
      if (s[end] == 'm') ApplySgr(s.substr(i + 2, end - i - 2), attr);
      i = end + 1;
    } else if (b == '\n') {
      rows.emplace_back();
      ++i;
    } else {
      std::size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
      PaneCell c = attr;
      c.ch = s.substr(i, len);
      if (c.reverse) std::swap(c.fg, c.bg);
      c.reverse = false;
      rows.back().push_back(c);
      i += len;
    }
  }
  return rows;
}

// A row of cells as text, trailing blanks left out (every step-th cell from from).
inline std::string Text(const std::vector<PaneCell>& row, std::size_t from = 0,
                        std::size_t step = 1) {
  std::string s;
  for (std::size_t i = from; i < row.size(); i += step) s += row[i].ch;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A 40-column row as the game wrote it: the glyphs at every other terminal column.
inline std::string WideRow(const std::vector<PaneCell>& row) {
  return Text(row, 0, 2);
}

inline std::string LastWideRow(const PaneGrid& grid) {
  for (auto r = grid.rbegin(); r != grid.rend(); ++r)
    if (!WideRow(*r).empty()) return WideRow(*r);
  return {};
}

// The processes of a session that have not ended (zombies have), from /proc.
inline std::vector<pid_t> LiveProcessesOfSession(pid_t session) {
  std::vector<pid_t> pids;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return pids;
  while (dirent* e = readdir(proc)) {
    pid_t pid = static_cast<pid_t>(std::atoi(e->d_name));
    if (pid <= 0) continue;
    std::string stat = ReadFile("/proc/" + std::string(e->d_name) + "/stat");
    std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 2));
    std::string state;
    long ppid = 0, pgrp = 0, sid = 0;
    rest >> state >> ppid >> pgrp >> sid;
    if (sid == session && state != "Z" && state != "X") pids.push_back(pid);
  }
  closedir(proc);
  return pids;
}

// A private tmux server with one 80 x 25 pane running an interactive shell. The server is this
// process's child and dies with it; whatever still runs in the pane when the pane is destroyed
// is ended, so a failed or interrupted test leaves nothing behind.
class TmuxPane {
 public:
  TmuxPane() {
    unsetenv("TMUX");
    StartServer();
    // exec: the pane's process is the shell itself, whatever login shell tmux starts it with.
    Tmux({"new-session", "-d", "-x", "80", "-y", "25",
          "exec env 'PS1=$ ' bash --norc --noprofile -i", ";", "set", "-g", "status", "off"});
    session_ = static_cast<pid_t>(std::atoi(Query("#{pane_pid}").c_str()));
    WaitUntil([&] { return Text().find('$') != std::string::npos; });
  }
  ~TmuxPane() {
    KillServer();
    // The pane's processes end with their terminal; any that does not is a fault the tests
    // report, and is not left running.
    if (session_ > 0 && !WaitUntil([&] { return LiveProcessesOfSession(session_).empty(); }, 3000))
      for (pid_t pid : LiveProcessesOfSession(session_)) kill(pid, SIGKILL);
  }
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // Ends the server, and so the pane's terminal, the way a closed terminal window does.
  void KillServer() {
    if (server_ <= 0) return;
    Tmux({"kill-server"});
    int status = 0;
    if (!WaitUntil([&] { return waitpid(server_, &status, WNOHANG) == server_; }, 3000)) {
      kill(server_, SIGKILL);
      waitpid(server_, &status, 0);
    }
    server_ = -1;
  }
  // The session of the pane's shell, which everything started in the pane belongs to.
  pid_t Session() const { return session_; }

  std::string Tmux(std::vector<std::string> args) const {
    args.insert(args.begin(), {"tmux", "-S", socket_, "-f", "/dev/null"});
    return Exec(args).out;
  }
  // A private folder for files the commands in the pane leave.
  const std::string& Dir() const { return dir_; }
  void Keys(const std::vector<std::string>& names) const {
    std::vector<std::string> args = {"send-keys", "-t", "0"};
    args.insert(args.end(), names.begin(), names.end());
    Tmux(args);
  }
  void Literal(const std::string& text) const { Tmux({"send-keys", "-t", "0", "-l", text}); }
  void Line(const std::string& text) const {
    Literal(text);
    Keys({"Enter"});
  }
  std::string Text(bool history = false) const {
    if (history) return Tmux({"capture-pane", "-p", "-t", "0", "-S", "-"});
    return Tmux({"capture-pane", "-p", "-t", "0"});
  }
  PaneGrid Cells() const {
    return ParseCapture(Tmux({"capture-pane", "-p", "-e", "-N", "-t", "0"}));
  }
  std::string Query(const std::string& format) const {
    std::string s = Tmux({"display-message", "-p", "-t", "0", format});
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  }
  bool WaitForText(const std::string& text, bool history = false) const {
    return WaitUntil([&] { return Text(history).find(text) != std::string::npos; });
  }
  void Resize(int width, int height) const {
    Tmux({"resize-window", "-t", "0", "-x", std::to_string(width), "-y", std::to_string(height)});
  }

  // Starts the program under an exec'd shell that leaves its pid in Dir()/pid; when it ends
  // the pane shows "RC=<exit code> TTY=same" when the terminal's modes are as before it ran.
  // It speaks French, whatever the locale (the system's own messages stay the locale's).
  void Start(const std::string& args, const std::string& env = "",
             const std::string& redirect = "") const {
    Launch("--lang fr " + args, env, redirect);
  }
  // The same, in the language the locale (env) chooses.
  void StartInLocale(const std::string& args, const std::string& env,
                     const std::string& redirect = "") const {
    Launch(args, env, redirect);
  }
  pid_t Pid() const { return static_cast<pid_t>(std::atoi(ReadFile(dir_ + "/pid").c_str())); }

 private:
  void Launch(const std::string& args, const std::string& env, const std::string& redirect) const {
    std::string pidFile = dir_ + "/pid";
    std::remove(pidFile.c_str());
    Line("S=$(stty -g); sh -c 'echo $$ > " + pidFile + "; exec env " + env + " " + Binary() + " " +
         args + "' " + redirect +
         "; echo \"RC=$? TTY=$([ \"$(stty -g)\" = \"$S\" ] && echo same || echo changed)\"");
    WaitUntil([&] { return !ReadFile(pidFile).empty(); });
  }
  // In the foreground (-D) as a child that the kernel kills when this process dies, even
  // by a crash or a timeout's SIGKILL.
  void StartServer() {
    pid_t parent = getpid();
    server_ = fork();
    if (server_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(1);
      setsid();
      int null = open("/dev/null", O_RDWR);
      for (int fd = 0; fd < 3; ++fd) dup2(null, fd);
      execlp("tmux", "tmux", "-S", socket_.c_str(), "-f", "/dev/null", "-D",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    // A command sent before the server listens would start a server of its own.
    struct stat st;
    WaitUntil([&] { return ::stat(socket_.c_str(), &st) == 0; });
  }

  support::ScratchDir scratch_;
  std::string dir_ = scratch_.Path().string();
  std::string socket_ = dir_ + "/tmux";
  pid_t server_ = -1;
  pid_t session_ = -1;
};

}  // namespace harness
