// File ownership on POSIX systems, for the front-ends' file services.
#pragma once
#include <string>

namespace posix {

// Gives the file at path the owner and group of the file at like, as far as this process may:
// both as root, the group alone where the process owns the file and is in that group.
void CopyOwner(const std::string& like, const std::string& path);

}  // namespace posix
