/*
 * Forwards each call to the wrapped front-end, with callbacks before waits and after presents.
 */
#include "support/WatchingFrontend.h"

#include <cstdlib>

namespace support {

void WatchingFrontend::Wait(int64_t deadline, bool wantsInput) {
  if (onWait && last_) onWait(*last_, wantsInput);
  shown_.Wait(deadline, wantsInput);
}

void WatchingFrontend::Present(const Screen& screen) {
  shown_.Present(screen);
  // Only the address is kept, so the screen must outlive the next Wait.
  last_ = &screen;
  if (onPresent) onPresent(screen);
}

void WatchingFrontend::Exit(int code, std::string_view report) {
  shown_.Exit(code, report);
  std::abort();  // a front-end's Exit never comes back
}

}  // namespace support
