// The folder a game started from the desktop's menu plays in, so that Nebulox.ini lands in a
// folder of the game's own rather than in the player's home folder.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

// ${XDG_DATA_HOME}/nebulox, or ~/.local/share/nebulox when XDG_DATA_HOME is unset, empty or not
// an absolute path (as the base directory rules say); nothing when neither can be had.
std::optional<std::filesystem::path> DesktopFolder(const char* xdgDataHome, const char* home);

// Makes the folder (and any missing parent, readable by its owner only) and enters it. On
// failure says why in error and returns the exit code: 2 when the environment names no folder,
// 1 when it cannot be made or entered.
int EnterDesktopFolder(const char* xdgDataHome, const char* home, std::string& error);
