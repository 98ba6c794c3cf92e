#include "platform/loader/WindowLoader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/files/DataFolders.h"
#include "console/Printable.h"
#include "platform/window/WindowModule.h"

namespace {

namespace fs = std::filesystem;

void Refuse(const std::string& why) {
  printable::ToStderr("nebulox: " + why + "; play without --window");
}

// The player's own group, as Debian gives each user one: named after the player, the player's
// first group, and nobody else in it. Its members are the player alone, so it may write.
bool PlayersOwnGroup(gid_t gid) {
  const passwd* pw = getpwuid(getuid());
  if (pw == nullptr || pw->pw_gid != gid) return false;
  const std::string name = pw->pw_name;
  const group* gr = getgrgid(gid);
  if (gr == nullptr || name != gr->gr_name) return false;
  for (char** member = gr->gr_mem; *member != nullptr; ++member)
    if (name != *member) return false;
  return true;
}

// Why what st describes may have been put there or changed by someone other than root and the
// player; "" when nobody else can have.
std::string OthersReach(const struct stat& st, const std::string& what) {
  if (st.st_uid != 0 && st.st_uid != getuid())
    return what + " belongs to user " + std::to_string(st.st_uid) + ", neither root nor you";
  if (st.st_mode & S_IWOTH) return "anyone may write to " + what;
  if ((st.st_mode & S_IWGRP) && !PlayersOwnGroup(st.st_gid))
    return "the group " + std::to_string(st.st_gid) + " may write to " + what;
  return {};
}

struct FdCloser {
  int fd;
  ~FdCloser() {
    if (fd >= 0) close(fd);
  }
};

// Loads the module at place when nobody but root and the player can have put it there or
// changed it: its folder and the file are checked on descriptors, and the file loaded is the
// one checked (through /proc, where there is one). A sticky folder open to all is refused too:
// others may still leave a module of theirs there. Nothing, the reason said, otherwise.
void* LoadChecked(const std::string& place) {
  char* resolved = realpath(place.c_str(), nullptr);
  if (resolved == nullptr) {
    Refuse("the window front-end cannot be loaded: " + place + ": " + std::strerror(errno));
    return nullptr;
  }
  const fs::path real = resolved;
  std::free(resolved);
  const std::string folderName = real.parent_path().string();
  FdCloser folder{open(folderName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  FdCloser file{folder.fd < 0 ? -1 : openat(folder.fd, real.filename().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
  struct stat folderStat{}, fileStat{};
  if (file.fd < 0 || fstat(folder.fd, &folderStat) != 0 || fstat(file.fd, &fileStat) != 0) {
    Refuse("the window front-end cannot be loaded: " + real.string() + ": " + std::strerror(errno));
    return nullptr;
  }
  std::string why = OthersReach(folderStat, "its folder " + folderName);
  if (why.empty()) why = OthersReach(fileStat, "it");
  if (why.empty() && !S_ISREG(fileStat.st_mode)) why = "it is not a plain file";
  if (!why.empty()) {
    Refuse("the window front-end " + real.string() + " is not loaded: " + why);
    return nullptr;
  }
  const std::string byDescriptor = "/proc/self/fd/" + std::to_string(file.fd);
  const std::string& load = access(byDescriptor.c_str(), F_OK) == 0 ? byDescriptor : real.string();
  void* handle = dlopen(load.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* said = dlerror();
    std::string error = said ? said : "";
    if (std::size_t at = error.find(byDescriptor); at != std::string::npos)
      error.replace(at, byDescriptor.size(), real.string());
    Refuse("the window front-end cannot be loaded: " + (error.empty() ? real.string() : error));
  }
  return handle;
}

}  // namespace

std::vector<std::string> WindowModulePlaces(const std::string& programPath, const std::string& relativeDir,
                                            const std::string& installedDir) {
  std::vector<fs::path> folders;
  if (!programPath.empty()) {
    const fs::path folder = fs::path(programPath).parent_path();
    folders.push_back(folder);
    if (!relativeDir.empty()) folders.push_back(folder / relativeDir);
  }
  if (!installedDir.empty()) folders.push_back(installedDir);
  std::vector<std::string> places;
  for (const fs::path& folder : folders) {
    std::string place = (folder / kWindowModuleFile).lexically_normal().string();
    if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(place);
  }
  return places;
}

std::vector<std::string> WindowModulePlaces() {
  return WindowModulePlaces(ProgramPath().string());
}

std::optional<LoadedWindow> LoadWindow(const std::vector<std::string>& places, const std::string& fontPath,
                                       bool desktop, const char* version) {
  const std::string* found = nullptr;
  std::error_code ec;
  for (const std::string& place : places)
    if (!found && fs::is_regular_file(place, ec)) found = &place;
  if (!found) {
    std::string folders;
    for (const std::string& place : places)
      folders += (folders.empty() ? "" : ", ") + fs::path(place).parent_path().string();
    // A packaged game names the package the module comes with.
    const std::string package = NEBULOX_WINDOW_PACKAGE;
    Refuse(std::string("the window front-end is not installed (") + kWindowModuleFile + " is in none of " +
           (folders.empty() ? "the places looked at" : folders) +
           (package.empty() ? "" : "; it comes with the package " + package) + ")");
    return std::nullopt;
  }
  // Never closed: the window and what SDL registers to run at exit live in it until the end.
  void* handle = LoadChecked(*found);
  if (!handle) return std::nullopt;
  const auto* module = static_cast<const WindowModule*>(dlsym(handle, kWindowModuleSymbol));
  if (!module) {
    Refuse(*found + " is not a window front-end of nebulox");
    return std::nullopt;
  }
  if (module->interface != kWindowModuleInterface) {
    Refuse(*found + " is the window front-end of another build of nebulox");
    return std::nullopt;
  }
  if (std::strcmp(module->version, version) != 0) {
    Refuse(*found + " is the window front-end of nebulox " + module->version + ", not " + version);
    return std::nullopt;
  }
  LoadedWindow loaded;
  loaded.window.reset(module->open(fontPath.c_str(), desktop, loaded.font));
  if (!loaded.window) return std::nullopt;
  return loaded;
}
