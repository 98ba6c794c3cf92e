// The one loop that writes bytes to the terminal: partial writes go on, an interrupted write is
// tried again, any other failure ends it. What a full terminal (EAGAIN) does is the caller's rule.
#pragma once
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string_view>

namespace terminal {

// Waits at most ms for room to write to fd; false when none came. Safe in a signal handler.
bool WaitForRoom(int fd, int ms);

// Writes bytes to fd; when the terminal is full, waitForRoom() says whether to try again.
// Returns how many bytes it took. Safe in a signal handler when waitForRoom is.
template <class WaitRule>
std::size_t WriteToTerminal(int fd, std::string_view bytes, WaitRule waitForRoom) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (!(n < 0 && errno == EAGAIN) || !waitForRoom()) {
      break;
    }
  }
  return done;
}

}  // namespace terminal
