#include "platform/files/FileOwner.h"

#include <sys/stat.h>
#include <unistd.h>

namespace posix {

bool OwnLink(const std::string& path) {
  struct stat link;
  if (lstat(path.c_str(), &link) != 0) return false;
  return link.st_uid == geteuid() || link.st_uid == 0;
}

void CopyOwner(std::FILE* like, std::FILE* file) {
  struct stat old;
  if (fstat(fileno(like), &old) != 0) return;
  const int fd = fileno(file);
  if (fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Not root: the group alone, which a process may give a file of its own when it is in it;
    // otherwise the file stays the process's, as any file it makes.
    [[maybe_unused]] int groupOnly = fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
  // After the owner, since a change of owner clears the set-id bits.
  [[maybe_unused]] int mode = fchmod(fd, old.st_mode & 07777);
}

}  // namespace posix
