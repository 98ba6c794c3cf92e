/*
 * Drains a FileReader's shown bytes into memory, gathers a file under a size limit, and words
 * errno values.
 */
#include "console/Files.h"

#include <algorithm>
#include <cstring>

std::size_t FileReader::Read(char* out, std::size_t size) {
  std::size_t done = 0;
  while (done < size && (next_ < end_ || Refill())) {
    const std::size_t n = std::min(size - done, static_cast<std::size_t>(end_ - next_));
    std::memcpy(out + done, next_, n);
    next_ += n;
    done += n;
  }
  return done;
}

bool ReadUpTo(FileReader& in, std::size_t max, std::string& out) {
  char buffer[65536];
  for (;;) {
    // One byte past the limit tells a file of exactly max bytes from a longer one.
    const std::size_t room = max + 1 - std::min(out.size(), max + 1);
    // What out already holds counts toward max: with max 10 and 4 bytes held, room is 7, and
    // reading all 7 makes 11, cut back to 10.
    if (room == 0) return false;
    const std::size_t n = in.Read(buffer, std::min(sizeof buffer, room));
    if (n == 0) return true;
    out.append(buffer, n);
    if (out.size() > max) {
      out.resize(max);
      return false;
    }
  }
}

std::string Reason(int err) {
  return err != 0 ? std::strerror(err) : "unknown error";
}
