#include "platform/files/Entropy.h"

#include <time.h>
#include <unistd.h>

#include <atomic>

uint64_t Entropy() {
  uint64_t bits = 0;
  if (getentropy(&bits, sizeof bits) == 0) return bits;
  // No source of its own (a sandbox without one): the clock and a count still tell runs and
  // calls apart, which is all this is asked for.
  static std::atomic<uint64_t> calls{0};
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  bits = static_cast<uint64_t>(now.tv_sec) * 1000000007u ^ static_cast<uint64_t>(now.tv_nsec) ^
         static_cast<uint64_t>(getpid()) << 40 ^ ++calls * 0x9E3779B97F4A7C15u;
  return bits;
}
