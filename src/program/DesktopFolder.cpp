/*
 * Picks the game's data folder from two environment values, creates whatever part of its path is
 * missing, and makes it the current folder.
 */
#include "program/DesktopFolder.h"

#include <system_error>
#include <vector>

namespace fs = std::filesystem;

std::optional<fs::path> DesktopFolder(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && fs::path(xdgDataHome).is_absolute())
    return fs::path(xdgDataHome) / "nebulox";
  if (home != nullptr && fs::path(home).is_absolute())
    return fs::path(home) / ".local/share/nebulox";
  return std::nullopt;
}

int EnterDesktopFolder(const char* xdgDataHome, const char* home, std::string& error) {
  std::optional<fs::path> folder = DesktopFolder(xdgDataHome, home);
  if (!folder) {
    error = "--desktop needs HOME or XDG_DATA_HOME set to an absolute path";
    return 2;
  }
  // The folders that are missing, outermost first.
  std::vector<fs::path> missing;
  std::error_code ec;
  // Walks up until a folder exists: with /home/u/.local present, missing becomes
  // /home/u/.local/share, then /home/u/.local/share/nebulox.
  for (fs::path p = folder->lexically_normal(); !p.empty() && !fs::exists(p, ec);
       p = p.parent_path()) {
    missing.insert(missing.begin(), p);
    // The root is its own parent, so the walk would never end without this.
    if (p == p.root_path()) break;
  }
  for (const fs::path& p : missing) {
    // False with ec clear means the folder already exists by now, which is no failure.
    if (!fs::create_directory(p, ec) && ec) {
      error = "cannot make " + p.string() + ": " + ec.message();
      return 1;
    }
    fs::permissions(p, fs::perms::owner_all, ec);
  }
  fs::current_path(*folder, ec);
  if (ec) {
    error = "cannot enter " + folder->string() + ": " + ec.message();
    return 1;
  }
  return 0;
}
