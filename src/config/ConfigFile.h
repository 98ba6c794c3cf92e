// The file side of Nebulox.ini: finding it along PATH, reading its lines, replacing it whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/Files.h"
#include "core/GameState.h"

// The longest line kept; the rest of a longer line is skipped.
inline constexpr std::size_t kMaxLineLength = 255;

// The first place that holds `name`: the current directory, then each PATH directory in order.
std::optional<std::string> FindConfigFile(Files& files, std::string_view name);

// Up to maxLines lines of the file, each cut to kMaxLineLength. A line ends at CR LF, LF or CR;
// a last line without an end counts. A file that cannot be opened or read ends the program.
std::vector<std::string> ReadConfigLines(GameState& g, const std::string& path,
                                         std::size_t maxLines);

// Puts `bytes` in place of the file `name` of the current directory, through a temporary file and
// a rename, so the old file stays whole until the new one is complete. A symbolic link stays:
// the file it leads to is replaced, when the link is the player's or root's (another user's ends
// the program as a failed write does). The new file keeps the old one's owner, group and
// permissions. When the file cannot be created nothing happens; a failed write ends the program.
void ReplaceConfigFile(GameState& g, const std::string& name, std::string_view bytes);

// Whether bytes a player brings in as a Nebulox.ini (a file picked in a browser) can be one. Any
// text is, since the reader takes what it finds line by line; a file with a NUL byte is no text
// (a picture, an archive, UTF-16), and one far above the size of any Nebulox.ini is not one either.
enum class ConfigTextCheck : uint8_t { kText, kNotText, kTooLarge };
inline constexpr std::size_t kMaxConfigBytes = 1u << 20;
ConfigTextCheck CheckConfigText(std::string_view bytes);
