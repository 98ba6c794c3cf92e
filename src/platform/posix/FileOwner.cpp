#include "platform/posix/FileOwner.h"

#include <sys/stat.h>
#include <unistd.h>

namespace posix {

void CopyOwner(const std::string& like, const std::string& path) {
  struct stat old;
  if (stat(like.c_str(), &old) != 0) return;
  if (chown(path.c_str(), old.st_uid, old.st_gid) == 0) return;
  // Not root: the group alone, which a process may give a file of its own when it is in it;
  // otherwise the file stays the process's, as any file it makes.
  [[maybe_unused]] int groupOnly = chown(path.c_str(), static_cast<uid_t>(-1), old.st_gid);
}

}  // namespace posix
