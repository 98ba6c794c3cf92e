#include "platform/loader/WindowLoader.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "console/DataFolders.h"
#include "console/Printable.h"
#include "platform/window/WindowModule.h"

namespace {

namespace fs = std::filesystem;

void Refuse(const std::string& why) {
  printable::ToStderr("nebulox: " + why + "; play without --window");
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
                                       const char* version) {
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
  void* handle = dlopen(found->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = dlerror();
    Refuse(std::string("the window front-end cannot be loaded: ") + (error ? error : found->c_str()));
    return std::nullopt;
  }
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
  loaded.window.reset(module->open(fontPath.c_str(), loaded.font));
  if (!loaded.window) return std::nullopt;
  return loaded;
}
