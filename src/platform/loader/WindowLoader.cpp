/*
 * Finds the window's module on disk, checks who could have altered it, loads it into this process
 * and opens the window. WindowModulePlaces makes the candidate paths; LoadWindow takes the first
 * that is a regular file and passes it to LoadChecked, which checks ownership and permissions
 * before dlopen. The module's symbol, interface and version must then match before its open
 * function is called. A refusal made here prints a line through Refuse and gives an empty result,
 * so the caller has nothing to report about it.
 */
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

#include "console/Printable.h"
#include "console/Text.h"
#include "platform/files/DataFolders.h"
#include "platform/window/WindowModule.h"

namespace {

namespace fs = std::filesystem;

using catalogue::Language;
using catalogue::SayOutside;

void Refuse(Language language, const std::string& why) {
  printable::ToStderr("nebulox: " +
                      SayOutside(language, Tr("free", "%s ; jouez sans --window"_cp), {why}));
}

// The player's own group, as Debian gives each user one: named after the player, the player's
// first group, and nobody else in it. Its members are the player alone, so it may write.
bool PlayersOwnGroup(gid_t gid) {
  // Without an entry in the user database the group cannot be shown to be the player's, so the
  // answer is no and a folder or module its group may write to is refused.
  const passwd* pw = getpwuid(getuid());
  if (pw == nullptr || pw->pw_gid != gid) return false;
  const std::string name = pw->pw_name;
  const group* gr = getgrgid(gid);
  if (gr == nullptr || name != gr->gr_name) return false;
  // The list of members may well be empty, since a user's first group need not list that user; a
  // name other than the player's is what rules the group out.
  for (char** member = gr->gr_mem; *member != nullptr; ++member)
    if (name != *member) return false;
  return true;
}

// Why what st describes (the module's folder, or the module when folder is nothing) may have been
// put there or changed by someone other than root and the player; "" when nobody else can have.
std::string OthersReach(Language language, const struct stat& st,
                        const std::optional<std::string>& folder) {
  // Numbers rather than names, so the message needs no lookup that could fail.
  const std::string user = std::to_string(st.st_uid), group = std::to_string(st.st_gid);
  if (st.st_uid != 0 && st.st_uid != getuid())
    return folder ? SayOutside(
                        language,
                        Tr("free",
                           "son dossier %1$s appartient à l'utilisateur %2$s, ni root ni vous"_cp),
                        {*folder, user})
                  : SayOutside(language,
                               Tr("free", "il appartient à l'utilisateur %s, ni root ni vous"_cp),
                               {user});
  if (st.st_mode & S_IWOTH)
    return folder ? SayOutside(language,
                               Tr("free", "tout le monde peut écrire dans son dossier %s"_cp),
                               {*folder})
                  : SayOutside(language, Tr("free", "tout le monde peut y écrire"_cp));
  // Group write is common where each user has a group of their own: mode 0775 passes if the group
  // is the player's alone, and is refused for a shared group. Mode 0777 has already been refused
  // above.
  if ((st.st_mode & S_IWGRP) && !PlayersOwnGroup(st.st_gid))
    return folder ? SayOutside(language,
                               Tr("free", "le groupe %1$s peut écrire dans son dossier %2$s"_cp),
                               {group, *folder})
                  : SayOutside(language, Tr("free", "le groupe %s peut y écrire"_cp), {group});
  return {};
}

std::string CannotLoad(Language language, const std::string& what) {
  return SayOutside(
      language, Tr("free", "l'interface de la fenêtre ne peut pas être chargée : %s"_cp), {what});
}

// Closes its descriptor on every way out of LoadChecked; -1 marks one that was never opened. By
// then dlopen has returned, and a loaded module stays mapped without the descriptor.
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
void* LoadChecked(Language language, const std::string& place) {
  // Links are resolved first, so that the folder checked is the one that really holds the module,
  // not one that holds a link to it.
  char* resolved = realpath(place.c_str(), nullptr);
  if (resolved == nullptr) {
    Refuse(language, CannotLoad(language, SayOutside(language, Tr("free", "%1$s : %2$s"_cp),
                                                     {place, std::strerror(errno)})));
    return nullptr;
  }
  const fs::path real = resolved;
  std::free(resolved);
  const std::string folderName = real.parent_path().string();
  FdCloser folder{open(folderName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  // Opened relative to the folder's descriptor, so the file comes from the very folder that is
  // checked, even if its path is renamed meanwhile. The name is already resolved, so a link found
  // here now was put there since, and O_NOFOLLOW makes the open fail.
  FdCloser file{folder.fd < 0 ? -1
                              : openat(folder.fd, real.filename().c_str(),
                                       O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
  struct stat folderStat {
  }, fileStat{};
  // A folder that did not open leaves file.fd at -1 as well, so this one test covers both opens.
  // It stops at the first failure, which keeps errno that of the call that failed.
  if (file.fd < 0 || fstat(folder.fd, &folderStat) != 0 || fstat(file.fd, &fileStat) != 0) {
    Refuse(language, CannotLoad(language, SayOutside(language, Tr("free", "%1$s : %2$s"_cp),
                                                     {real.string(), std::strerror(errno)})));
    return nullptr;
  }
  // The first reason found is the one told, the folder's before the file's: whoever can write to
  // the folder can replace the file, whatever the file's own permissions.
  std::string why = OthersReach(language, folderStat, folderName);
  if (why.empty()) why = OthersReach(language, fileStat, std::nullopt);
  if (why.empty() && !S_ISREG(fileStat.st_mode))
    why = SayOutside(language, Tr("free", "il n'est pas un fichier ordinaire"_cp));
  if (!why.empty()) {
    Refuse(language,
           SayOutside(language,
                      Tr("free", "l'interface de la fenêtre %1$s n'est pas chargée : %2$s"_cp),
                      {real.string(), why}));
    return nullptr;
  }
  const std::string byDescriptor = "/proc/self/fd/" + std::to_string(file.fd);
  // The descriptor's path leads to the file already checked, whatever now bears its name. Without
  // /proc the real path has to do.
  const std::string& load = access(byDescriptor.c_str(), F_OK) == 0 ? byDescriptor : real.string();
  // RTLD_NOW resolves the module's functions here, so a missing one is reported now instead of
  // ending the game at its first call.
  void* handle = dlopen(load.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* said = dlerror();
    std::string error = said ? said : "";
    // The loader's message would name something like /proc/self/fd/5, which tells the player
    // nothing; the real path takes its place.
    if (std::size_t at = error.find(byDescriptor); at != std::string::npos)
      error.replace(at, byDescriptor.size(), real.string());
    Refuse(language, CannotLoad(language, error.empty() ? real.string() : error));
  }
  return handle;
}

}  // namespace

std::vector<std::string> WindowModulePlaces(const std::string& programPath,
                                            const std::string& relativeDir,
                                            const std::string& installedDir) {
  std::vector<fs::path> folders;
  if (!programPath.empty()) {
    const fs::path folder = fs::path(programPath).parent_path();
    folders.push_back(folder);
    // With the program at /usr/bin/game and relativeDir "../lib/game", the folder becomes
    // /usr/lib/game once made normal below.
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
  return WindowModulePlaces(ProgramPath());
}

std::optional<LoadedWindow> LoadWindow(const std::vector<std::string>& places,
                                       const std::string& fontPath, bool desktop,
                                       const char* version, Language language) {
  const std::string* found = nullptr;
  std::error_code ec;
  // With ec given, a place that cannot be examined counts as not holding the module instead of
  // throwing. The first match decides: if it is refused later, the remaining places are not tried.
  for (const std::string& place : places)
    if (!found && fs::is_regular_file(place, ec)) found = &place;
  if (!found) {
    std::string folders;
    for (const std::string& place : places)
      folders += (folders.empty() ? "" : ", ") + fs::path(place).parent_path().string();
    // A packaged game names the package the module comes with.
    const std::string package = NEBULOX_WINDOW_PACKAGE;
    // With no places at all the list would be blank, so general words fill its slot in the
    // sentence.
    if (folders.empty())
      folders = SayOutside(language, Tr("free", "les endroits où il a été cherché"_cp));
    Refuse(
        language,
        package.empty()
            ? SayOutside(
                  language,
                  Tr("free",
                     "l'interface de la fenêtre n'est pas installée (%1$s n'est dans aucun de %2$s)"_cp),
                  {kWindowModuleFile, folders})
            : SayOutside(language,
                         Tr("free",
                            "l'interface de la fenêtre n'est pas installée (%1$s n'est dans aucun "
                            "de %2$s ; "
                            "elle vient avec le paquet %3$s)"_cp),
                         {kWindowModuleFile, folders, package}));
    return std::nullopt;
  }
  // Never closed: the window and what SDL registers to run at exit live in it until the end.
  void* handle = LoadChecked(language, *found);
  if (!handle) return std::nullopt;
  const auto* module = static_cast<const WindowModule*>(dlsym(handle, kWindowModuleSymbol));
  if (!module) {
    Refuse(language,
           SayOutside(language, Tr("free", "%s n'est pas une interface de fenêtre de nebulox"_cp),
                      {*found}));
    return std::nullopt;
  }
  // Compared before the other fields are used, since a module built to another interface may lay
  // them out differently.
  if (module->interface != kWindowModuleInterface) {
    Refuse(language,
           SayOutside(language,
                      Tr("free",
                         "%s est l'interface de la fenêtre d'une autre construction de nebulox"_cp),
                      {*found}));
    return std::nullopt;
  }
  if (std::strcmp(module->version, version) != 0) {
    Refuse(
        language,
        SayOutside(language,
                   Tr("free", "%1$s est l'interface de la fenêtre de nebulox %2$s, et non %3$s"_cp),
                   {*found, module->version, version}));
    return std::nullopt;
  }
  LoadedWindow loaded;
  // The module fills in loaded.font as it opens the window. If it gives no window, nothing is
  // returned and no line is printed here.
  loaded.window.reset(module->open(fontPath.c_str(), desktop, loaded.font));
  if (!loaded.window) return std::nullopt;
  return loaded;
}
