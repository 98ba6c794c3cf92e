/*
 * Gathers the places where data files may lie as a list of distinct folders, without checking that
 * they exist. The overload without arguments fills a DataPlaces from ProgramPath and the build's
 * macros, then hands it to the other, which skips empty entries. The disk is consulted only to
 * learn the program's own path and whether it lies in the build tree.
 */
#include "platform/files/DataFolders.h"

#include <algorithm>
#include <optional>

#include "console/PathText.h"
#include "platform/files/RealPaths.h"

namespace {

// Without its trailing separators, which name no part of it.
std::string_view Trimmed(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

// Whether path lies inside folder (both made real as far as they exist).
bool Inside(const std::string& path, const std::string& folder) {
  const std::optional<std::string> p = RealPathAsFarAsItExists(path),
                                   f = RealPathAsFarAsItExists(folder);
  // A path that cannot be resolved counts as outside, so doubt never adds the source tree.
  if (!p || !f || f->empty()) return false;
  const std::string_view in = Trimmed(*p), around = Trimmed(*f);
  if (in.substr(0, around.size()) != around) return false;
  // A shared prefix must end at a separator: with folder "/b/build", "/b/build/x" is inside, while
  // "/b/build2/x" has '2' at index 8 and is not.
  return in.size() == around.size() || around.back() == '/' || in[around.size()] == '/';
}

}  // namespace

std::vector<std::string> DataFolders(const DataPlaces& places) {
  std::vector<std::string> folders;
  auto add = [&](const std::string& folder) {
    if (folder.empty()) return;
    // Made normal first, so that two spellings of one folder compare equal.
    const std::string clean = pathtext::Normal(folder);
    if (std::find(folders.begin(), folders.end(), clean) == folders.end()) folders.push_back(clean);
  };
  if (!places.program.empty())
    add(pathtext::Join(pathtext::Parent(places.program), places.fromProgram));
  add(places.installed);
  if (!places.program.empty() && !places.buildTree.empty() &&
      Inside(places.program, places.buildTree))
    add(places.sourceData);
  return folders;
}

std::string ProgramPath() {
  // The kernel's link to the program's file.
  return LinkTarget("/proc/self/exe").value_or("");
}

std::vector<std::string> DataFolders() {
  DataPlaces places;
  places.program = ProgramPath();
  places.fromProgram = NEBULOX_DATADIR_FROM_PROGRAM;
  places.installed = NEBULOX_DATADIR;
#ifdef NEBULOX_BUILD_DIR
  places.buildTree = NEBULOX_BUILD_DIR;
  places.sourceData = NEBULOX_SOURCE_DATADIR;
#endif
  return DataFolders(places);
}
