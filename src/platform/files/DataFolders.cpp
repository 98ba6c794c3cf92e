#include "platform/files/DataFolders.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Whether path lies inside folder (both made canonical as far as they exist).
bool Inside(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(path, ec);
  if (ec) return false;
  fs::path f = fs::weakly_canonical(folder, ec);
  if (ec || f.empty()) return false;
  if (!f.has_filename()) f = f.parent_path();  // a trailing separator is no part of the name
  auto [end, unused] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
  return end == f.end();
}

}  // namespace

std::vector<fs::path> DataFolders(const DataPlaces& places) {
  std::vector<fs::path> folders;
  auto add = [&](const fs::path& folder) {
    if (folder.empty()) return;
    const fs::path clean = folder.lexically_normal();
    if (std::find(folders.begin(), folders.end(), clean) == folders.end()) folders.push_back(clean);
  };
  if (!places.program.empty()) add(places.program.parent_path() / places.fromProgram);
  add(places.installed);
  if (!places.program.empty() && !places.buildTree.empty() &&
      Inside(places.program, places.buildTree))
    add(places.sourceData);
  return folders;
}

fs::path ProgramPath() {
  // The kernel's link to the program's file.
  std::error_code ec;
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : program;
}

std::vector<fs::path> DataFolders() {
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
