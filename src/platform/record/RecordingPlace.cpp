#include "platform/record/RecordingPlace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "console/Text.h"

namespace record {

namespace {

namespace fs = std::filesystem;

// One file under both names: the same file on disk, or, where either is missing, the same
// place once links and dots are resolved.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  const bool hasA = stat(a.c_str(), &sa) == 0, hasB = stat(b.c_str(), &sb) == 0;
  if (hasA && hasB) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  if (hasA != hasB) return false;
  std::error_code ea, eb;
  const fs::path pa = fs::weakly_canonical(fs::absolute(a, ea), ea),
                 pb = fs::weakly_canonical(fs::absolute(b, eb), eb);
  return !ea && !eb && pa == pb;
}

}  // namespace

std::string RecordingRefusal(const std::string& path, bool overwrite,
                             const std::vector<std::string>& ownFiles,
                             catalogue::Language language) {
  using catalogue::SayOutside;
  for (const std::string& own : ownFiles)
    if (SameFile(path, own))
      return SayOutside(language, Tr("free", "c'est le fichier %s du jeu lui-même"_cp),
                        {fs::path(own).filename().string()});
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0) {
    // What a link leads to, when it leads somewhere.
    const bool leads = stat(path.c_str(), &st) == 0;
    if (leads && S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
    if (leads && !S_ISREG(st.st_mode))
      return SayOutside(language, Tr("free", "ce n'est pas un fichier ordinaire"_cp));
    if (!overwrite && !leads)
      return SayOutside(
          language, Tr("free", "il y a déjà un lien de ce nom (--force écrit à travers lui)"_cp));
    if (!overwrite)
      return SayOutside(
          language, Tr("free", "il y a déjà un fichier de ce nom (--force écrit par-dessus)"_cp));
    if (leads && access(path.c_str(), W_OK) != 0) return std::strerror(errno);
    return "";
  }
  if (errno != ENOENT) return std::strerror(errno);
  // A new file: its folder must be there and take it.
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  if (access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  return "";
}

}  // namespace record
