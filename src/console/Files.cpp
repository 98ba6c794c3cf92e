#include "console/Files.h"

#include <algorithm>
#include <cstring>

bool ReadUpTo(FileReader& in, std::size_t max, std::string& out) {
  char buffer[65536];
  for (;;) {
    // One byte past the limit tells a file of exactly max bytes from a longer one.
    const std::size_t room = max + 1 - std::min(out.size(), max + 1);
    if (room == 0) return false;
    std::streamsize n = in.sgetn(buffer, static_cast<std::streamsize>(std::min(sizeof buffer, room)));
    if (n <= 0) return true;
    out.append(buffer, static_cast<std::size_t>(n));
    if (out.size() > max) {
      out.resize(max);
      return false;
    }
  }
}

std::string Reason(int err) { return err != 0 ? std::strerror(err) : "unknown error"; }
