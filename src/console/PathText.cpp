/*
 * Works on path text alone, by searching for '/'. Parent and LastPart return views into the
 * caller's text, which must outlive them, while Join and Normal build new strings. Normal keeps a
 * stack of parts, then writes them back with single separators.
 */
#include "console/PathText.h"

#include <vector>

namespace pathtext {

namespace {

constexpr std::string_view::size_type kNone = std::string_view::npos;

bool OnlySeparators(std::string_view path) {
  return path.find_first_not_of('/') == kNone;
}

}  // namespace

std::string Join(std::string_view folder, std::string_view name) {
  if (folder.empty() || (!name.empty() && name.front() == '/')) return std::string(name);
  std::string joined(folder);
  // An empty name still gets the separator: "a" and "" give "a/".
  if (joined.back() != '/') joined += '/';
  joined += name;
  return joined;
}

std::string_view Parent(std::string_view path) {
  if (OnlySeparators(path)) return path;  // "" or the root: nothing above it
  // After a trailing separator the last part is empty, and its folder is all before it.
  if (path.back() == '/') return path.substr(0, path.find_last_not_of('/') + 1);
  std::string_view::size_type cut = path.find_last_of('/');
  if (cut == kNone) return {};
  // Steps back over doubled separators: "a//b" gives "a". When only separators come before the
  // name, as in "/b", one is kept as the root.
  std::string_view::size_type folderEnd = path.find_last_not_of('/', cut);
  return path.substr(0, folderEnd == kNone ? 1 : folderEnd + 1);
}

std::string_view LastPart(std::string_view path) {
  if (path.empty() || path.back() == '/') return {};
  std::string_view::size_type cut = path.find_last_of('/');
  return cut == kNone ? path : path.substr(cut + 1);
}

std::string Normal(std::string_view path) {
  if (OnlySeparators(path)) return std::string(path);
  const bool absolute = path.front() == '/';
  std::vector<std::string_view> parts;
  bool trailing = false;  // the last part kept is followed by a separator
  for (std::string_view::size_type i = path.find_first_not_of('/'); i != kNone;
       i = path.find_first_not_of('/', i)) {
    std::string_view::size_type end = path.find('/', i);
    std::string_view part = path.substr(i, end == kNone ? kNone : end - i);
    i = end == kNone ? path.size() : end;
    if (part == ".") {
      trailing = true;
    } else if (part == ".." && !parts.empty() && parts.back() != "..") {
      // "a/b/.." drops b and comes out as "a/", still marked as a folder.
      parts.pop_back();
      trailing = true;
    } else if (part == ".." && absolute) {
      // Above the root is the root.
    } else {
      parts.push_back(part);
      trailing = end != kNone;
    }
  }
  // A final ".." takes no separator, so "../" and ".." come out alike.
  if (!parts.empty() && parts.back() == "..") trailing = false;
  std::string normal = absolute ? "/" : "";
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (k > 0) normal += '/';
    normal += parts[k];
  }
  if (trailing && !parts.empty()) normal += '/';
  // A relative path whose parts cancel out, such as "a/..", becomes "." rather than an empty text.
  return normal.empty() ? "." : normal;
}

}  // namespace pathtext
