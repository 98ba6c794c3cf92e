/*
 * Resolves paths through the system's realpath and readlink, returning nothing where the system
 * gives no answer. RealPathAsFarAsItExists probes a path one component at a time with Exists,
 * gives the existing part to RealPath and joins the remainder to the result.
 */
#include "platform/files/RealPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "console/PathText.h"

namespace {

enum class Found : unsigned char { kYes, kNo, kUnknown };

Found Exists(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) return Found::kYes;
  // Only these two errors prove absence; another, such as a folder that may not be searched,
  // leaves it open. As stat follows links, a link that leads nowhere counts as absent.
  return errno == ENOENT || errno == ENOTDIR ? Found::kNo : Found::kUnknown;
}

}  // namespace

std::optional<std::string> RealPath(const std::string& path) {
  struct Freer {
    void operator()(char* p) const { std::free(p); }
  };
  // Given no buffer, realpath allocates the result with malloc, hence free as the deleter.
  std::unique_ptr<char, Freer> real(realpath(path.c_str(), nullptr));
  if (!real) return std::nullopt;
  return std::string(real.get());
}

std::optional<std::string> RealPathAsFarAsItExists(const std::string& path) {
  switch (Exists(path)) {
    case Found::kYes:
      return RealPath(path);
    case Found::kUnknown:
      return std::nullopt;
    case Found::kNo:
      break;
  }
  // known is the length of the part found so far. For "/usr/none/x" it goes from 1 to 4,
  // "/usr/none" stops the loop, and "none/x" is added to the real path of "/usr".
  std::string::size_type known = !path.empty() && path.front() == '/' ? 1 : 0;
  for (std::string::size_type i = path.find_first_not_of('/'); i != std::string::npos;
       i = path.find_first_not_of('/', i)) {
    std::string::size_type end = path.find('/', i);
    if (end == std::string::npos) end = path.size();
    const Found here = Exists(path.substr(0, end));
    if (here == Found::kUnknown) return std::nullopt;
    if (here == Found::kNo) break;
    known = end;
    i = end;
  }
  if (known == 0) return pathtext::Normal(path);
  std::optional<std::string> real = RealPath(path.substr(0, known));
  if (!real) return std::nullopt;
  std::string::size_type rest = path.find_first_not_of('/', known);
  return pathtext::Normal(
      pathtext::Join(*real, rest == std::string::npos ? "" : path.substr(rest)));
}

std::optional<std::string> LinkTarget(const std::string& path) {
  std::string target(256, '\0');
  for (;;) {
    ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n < 0) return std::nullopt;
    // A target that fills the buffer may have been cut: read it again into a larger one.
    if (static_cast<std::size_t>(n) < target.size()) {
      // readlink writes no terminator, so its count alone gives the length.
      target.resize(static_cast<std::size_t>(n));
      return target;
    }
    target.resize(target.size() * 2);
  }
}
