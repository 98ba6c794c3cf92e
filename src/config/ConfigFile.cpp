/*
 * Finds, reads and replaces a configuration file through the game's Files interface, knowing
 * nothing of what its lines mean. An I/O failure while reading or replacing ends the program with
 * code 1 instead of returning to the caller, whereas a file that is not found is an ordinary empty
 * result.
 */
#include "config/ConfigFile.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "console/PathText.h"

namespace {

// Callers go on as if this never returns: ReadConfigLines dereferences the opened file right after
// its null test.
[[noreturn]] void IoError(GameState& g, const std::string& path, const std::string& reason) {
  g.con.Exit(1, "I/O error on " + path + ": " + reason);
}

}  // namespace

// The current directory wins over the search path, whose entries are tried in order. Anything that
// exists under the name counts as found, even a directory; ReadConfigLines deals with that.
std::optional<std::string> FindConfigFile(Files& files, std::string_view name) {
  auto exists = [&files](const std::string& p) { return files.KindOf(p) != Files::Kind::kMissing; };
  if (exists(std::string(name))) return std::string(name);
  std::optional<std::string> pathVariable = files.SearchPath();
  if (!pathVariable) return std::nullopt;
  std::string_view rest(*pathVariable);
  for (;;) {
    std::size_t sep = rest.find(kSearchPathSeparator);
    std::string_view dir = rest.substr(0, sep);
    // An empty entry stands for the current directory.
    const std::string candidate = pathtext::Join(dir, name);
    if (exists(candidate)) return candidate;
    // The last entry has no separator after it, so the search ends only once that entry has been
    // tried.
    if (sep == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(sep + 1);
  }
}

std::vector<std::string> ReadConfigLines(GameState& g, const std::string& path,
                                         std::size_t maxLines) {
  Files& files = g.con.FileSystem();
  // A pipe or a device would block the game or never end: only a plain file (or a directory,
  // whose read fails below) is read.
  if (files.KindOf(path) == Files::Kind::kOther) IoError(g, path, std::strerror(EINVAL));
  std::string reason;
  std::unique_ptr<FileReader> file = files.Open(path, reason);
  if (!file) IoError(g, path, reason);
  FileReader& f = *file;

  constexpr int kEnd = FileReader::kEnd;
  std::vector<std::string> lines;
  int c = f.Take();
  // LF, CR and CR LF each end one line, so "a", CR LF, LF, "b" gives "a", an empty line and "b". A
  // final line without an ending still counts, and an ending at the very end adds no empty line.
  while (c != kEnd && lines.size() < maxLines) {
    std::string& line = lines.emplace_back();
    while (c != kEnd && c != '\n' && c != '\r') {
      // Characters past kMaxLineLength are dropped but still consumed, so the excess does not
      // become a line of its own and shift the later ones.
      if (line.size() < kMaxLineLength) line += static_cast<char>(c);
      c = f.Take();
    }
    if (c == '\r') {
      c = f.Take();
      if (c == '\n') c = f.Take();
    } else if (c == '\n') {
      c = f.Take();
    }
  }
  // A directory, or a failing device, shows here and not at the open.
  if (!file->Error().empty()) IoError(g, path, file->Error());
  return lines;
}

void ReplaceConfigFile(GameState& g, const std::string& name, std::string_view bytes) {
  std::string reason;
  if (g.con.FileSystem().Replace(name, bytes, reason) == Files::Replaced::kFailed)
    IoError(g, name, reason);
}

// A size of exactly kMaxConfigBytes still passes, and so does empty text. Oversized input is
// refused before its bytes are searched for a NUL.
ConfigTextCheck CheckConfigText(std::string_view bytes) {
  if (bytes.size() > kMaxConfigBytes) return ConfigTextCheck::kTooLarge;
  if (bytes.find('\0') != std::string_view::npos) return ConfigTextCheck::kNotText;
  return ConfigTextCheck::kText;
}
