// Loading the window front-end (nebulox-window.so) only when the player asks for a window, so a
// game in the terminal starts without SDL or any X library.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/Catalogue.h"
#include "console/Frontend.h"
#include "console/Screen.h"

inline constexpr const char* kWindowModuleFile = "nebulox-window.so";

// Where the module may be, in the order looked at, for the program at programPath (its real
// path, links resolved): beside it (a build tree), in relativeDir from the program's folder (an
// installed tree, wherever it was copied), then in installedDir; by default the folders the
// build installs the program and the module in.
std::vector<std::string> WindowModulePlaces(
    const std::string& programPath, const std::string& relativeDir = NEBULOX_MODULE_RELATIVE_DIR,
    const std::string& installedDir = NEBULOX_MODULE_DIR);
// The places for this program, at its path from /proc/self/exe.
std::vector<std::string> WindowModulePlaces();

struct LoadedWindow {
  GlyphTable font;
  std::unique_ptr<Frontend> window;
};
// Loads the first of places that exists (the module stays loaded) and opens the font and the
// window with it. Nothing, the reason printed in one line on standard error, when no module is
// there, the first one found cannot be loaded, could have been put there or changed by someone
// but root and the player (it is then never loaded), or is of another version than the
// program's, or the font or the window cannot be had.
// desktop: started from the desktop's menu (the window then shows its reasons in a box too).
// The loader's reasons are said in that language.
std::optional<LoadedWindow> LoadWindow(const std::vector<std::string>& places,
                                       const std::string& fontPath, bool desktop,
                                       const char* version, catalogue::Language language);
