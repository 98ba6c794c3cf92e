/*
 * Opens a pseudo-terminal pair, forks a child onto the terminal end and moves bytes through the
 * master end. Start gives up this process's terminal end, so it can serve one child per object.
 * Write and Read work on the master, which stays open until the destructor.
 */
#include "support/Pty.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <system_error>

namespace support {

namespace {

winsize Size(int columns, int rows) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(columns);
  return ws;
}

}  // namespace

Pty::Pty(int columns, int rows) {
  winsize ws = Size(columns, rows);
  if (openpty(&master_, &terminal_, nullptr, nullptr, &ws) != 0)
    throw std::system_error(errno, std::generic_category(), "cannot open a pseudo-terminal");
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(terminal_, F_SETFD, FD_CLOEXEC);
}

Pty::~Pty() {
  CloseTerminal();
  close(master_);
}

void Pty::CloseTerminal() {
  if (terminal_ >= 0) close(terminal_);
  // The -1 keeps the destructor from closing the descriptor again after Start.
  terminal_ = -1;
}

void Pty::Resize(int columns, int rows) const {
  winsize ws = Size(columns, rows);
  ioctl(master_, TIOCSWINSZ, &ws);
}

pid_t Pty::Start(const std::function<void()>& child) {
  pid_t pid = fork();
  if (pid < 0)
    throw std::system_error(errno, std::generic_category(),
                            "cannot start a program on the pseudo-terminal");
  if (pid == 0) {
    close(master_);
    // The copies login_tty makes on descriptors 0 to 2 lack the close-on-exec flag, so they
    // survive the child's exec.
    if (login_tty(terminal_) != 0) _exit(126);
    child();
    _exit(127);
  }
  CloseTerminal();
  return pid;
}

bool Pty::Write(std::string_view bytes) const {
  while (!bytes.empty()) {
    // May take only part: of 10 bytes with 4 written, the last 6 go round again.
    ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::size_t Pty::Read(std::string& out, int timeoutMs) const {
  pollfd p{master_, POLLIN, 0};
  for (;;) {
    int ready = poll(&p, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return 0;
    char buf[65536];
    ssize_t n = read(master_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // Linux fails the read with EIO once the last terminal end is closed; that too comes back as
    // 0.
    if (n <= 0) return 0;
    out.append(buf, static_cast<std::size_t>(n));
    return static_cast<std::size_t>(n);
  }
}

}  // namespace support
