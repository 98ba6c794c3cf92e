// A pseudo-terminal of the process's own: the master end stays here, to type into and to read
// what the terminal was sent; the terminal end is where a program runs, a child started on it
// or curses in this process.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace support {

// What every terminal answers at once to a request for its device attributes (ESC [ c): a
// VT220, as xterm says.
inline constexpr std::string_view kDeviceAttributes = "\x1b[?62;22c";

class Pty {
 public:
  // Columns x rows; neither end is inherited by a program this process starts otherwise.
  explicit Pty(int columns = 80, int rows = 25);
  ~Pty();
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  int Master() const { return master_; }
  // The terminal end, until Start hands it to the child or it is closed (-1 from then on).
  int Terminal() const { return terminal_; }
  // Closes the terminal end here: once no program holds it either, a read sees the end.
  void CloseTerminal();
  // A new size, as a terminal window resized (the program on it gets its SIGWINCH).
  void Resize(int columns, int rows) const;

  // Forks a child in a session of its own, with the terminal end as its controlling terminal
  // and standard streams, and runs child() there, which must not return (an exec, or _exit).
  // This process keeps the master end only, so a read sees the end once the child is gone.
  pid_t Start(const std::function<void()>& child);

  // Everything written to the master end, as typed on the terminal; false when it cannot be.
  bool Write(std::string_view bytes) const;
  // Appends what the terminal was sent, waiting up to timeoutMs for it (below 0: as long as
  // it takes); the count of bytes, 0 when nothing came in time or the terminal end is gone.
  std::size_t Read(std::string& out, int timeoutMs) const;

 private:
  int master_ = -1, terminal_ = -1;
};

}  // namespace support
