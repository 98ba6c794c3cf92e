/*
 * Lets a writer sleep in poll() until output drains.
 */
#include "platform/terminal/TermWrite.h"

#include <poll.h>

namespace terminal {

bool WaitForRoom(int fd, int ms) {
  pollfd p{fd, POLLOUT, 0};
  // An error or hangup also gives true; an interrupted wait, false.
  return poll(&p, 1, ms) > 0;
}

}  // namespace terminal
