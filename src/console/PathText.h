// File names taken apart and put together as text, with '/' between folders; nothing here asks
// the disk.
#pragma once
#include <string>
#include <string_view>

namespace pathtext {

// name inside folder: name itself when it is absolute or folder is empty.
std::string Join(std::string_view folder, std::string_view name);
// The folder a path names its last part in ("" for a bare name, the root for a name in it).
std::string_view Parent(std::string_view path);
// The last part of a path ("" after a trailing '/').
std::string_view LastPart(std::string_view path);
// The same place without "." and "name/.." parts or doubled separators ("" stays "").
std::string Normal(std::string_view path);

}  // namespace pathtext
