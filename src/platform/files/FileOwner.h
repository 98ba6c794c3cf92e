// File ownership on POSIX systems, for the files on disk.
#pragma once
#include <cstdio>
#include <string>

namespace posix {

// Whether the symbolic link at path is this process's user's or root's: a link another user
// planted (in a shared folder, or in the folder of a user root plays in) is not one to follow.
bool OwnLink(const std::string& path);

// Gives the open file the owner, group and permissions of the open file like, as far as this
// process may: the owner as root, the group alone where the process owns the file and is in that
// group. On the descriptors, so that nothing put at the file's name meanwhile gets them.
void CopyOwner(std::FILE* like, std::FILE* file);

}  // namespace posix
