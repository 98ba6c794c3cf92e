// Paths as the disk resolves them: every symbolic link on the way followed.
#pragma once
#include <optional>
#include <string>

// The real path of a file that exists; none when it does not or cannot be reached.
std::optional<std::string> RealPath(const std::string& path);
// The real path of the longest leading part of path that exists, with the rest added as written
// and made normal; the path made normal when no part exists; none when a part cannot be looked at.
std::optional<std::string> RealPathAsFarAsItExists(const std::string& path);
// Where a symbolic link leads, as written in it; none when path is no link.
std::optional<std::string> LinkTarget(const std::string& path);
