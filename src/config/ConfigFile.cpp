#include "config/ConfigFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
constexpr char kPathSeparator = ';';
#else
constexpr char kPathSeparator = ':';
#endif

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

[[noreturn]] void IoError(GameState& g, const std::string& path, int err) {
  std::string reason = err != 0 ? std::strerror(err) : "unknown error";
  g.con.Exit(1, "I/O error on " + path + ": " + reason);
}

int ErrnoOr(int fallback) {
  return errno != 0 ? errno : fallback;
}

constexpr int kMaxLinks = 40;  // as many links in a row as the system itself follows

// The file a rewrite replaces: name, or the file its chain of links leads to, so that the link
// stays and what it points to gets the new text. None when the links go round in a loop.
std::optional<fs::path> RewrittenFile(const fs::path& name) {
  fs::path p = name;
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
    fs::path to = fs::read_symlink(p, ec);
    if (ec) return std::nullopt;
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FindConfigFile(std::string_view name) {
  if (Exists(name)) return std::string(name);
  const char* pathVariable = std::getenv("PATH");
  if (pathVariable == nullptr) return std::nullopt;
  std::string_view rest(pathVariable);
  for (;;) {
    std::size_t sep = rest.find(kPathSeparator);
    std::string_view dir = rest.substr(0, sep);
    // An empty entry stands for the current directory.
    fs::path candidate = dir.empty() ? fs::path(name) : fs::path(dir) / name;
    if (Exists(candidate)) return candidate.string();
    if (sep == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(sep + 1);
  }
}

std::vector<std::string> ReadConfigLines(GameState& g, const std::string& path,
                                         std::size_t maxLines) {
  // A pipe or a device would block the game or never end: only a plain file (or a directory,
  // whose read fails below) is read.
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  if (!ec && st.type() != fs::file_type::regular && st.type() != fs::file_type::directory)
    IoError(g, path, EINVAL);
  errno = 0;
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) IoError(g, path, errno);
  std::FILE* f = file.get();

  std::vector<std::string> lines;
  int c = std::getc(f);
  while (c != EOF && lines.size() < maxLines) {
    std::string& line = lines.emplace_back();
    while (c != EOF && c != '\n' && c != '\r') {
      if (line.size() < kMaxLineLength) line += static_cast<char>(c);
      c = std::getc(f);
    }
    if (c == '\r') {
      c = std::getc(f);
      if (c == '\n') c = std::getc(f);
    } else if (c == '\n') {
      c = std::getc(f);
    }
  }
  // A directory, or a failing device, shows here and not at the open.
  if (std::ferror(f)) IoError(g, path, ErrnoOr(EIO));
  return lines;
}

void ReplaceConfigFile(GameState& g, const std::string& name, std::string_view bytes) {
  std::optional<fs::path> rewritten = RewrittenFile(name);
  if (!rewritten) return;  // links in a loop: no file to write, as when it cannot be created
  const std::string target = rewritten->string();
  // A file the player made read-only stays as it is, as a rewrite in place would leave it.
  if (Exists(target) && !FilePtr(std::fopen(target.c_str(), "r+b"))) return;

  // Beside the file, so the rename stays in its directory; a name of its own, so two games
  // writing in one directory never share a temporary file.
  std::random_device entropy;
  std::string temp;
  FilePtr file;
  for (int attempt = 0; attempt < 8 && !file; ++attempt) {
    temp = target + "." + std::to_string(entropy()) + ".tmp";
    file.reset(std::fopen(temp.c_str(), "wbx"));
  }
  if (!file) return;  // cannot be created: silently not written
  std::error_code ec;

  errno = 0;
  int err = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) err = ErrnoOr(EIO);
  if (err == 0 && std::fflush(file.get()) != 0) err = ErrnoOr(EIO);
  if (std::fclose(file.release()) != 0 && err == 0) err = ErrnoOr(EIO);
  if (err == 0) {
    // The new file is the old one's: its owner, group and permissions (a change of owner clears
    // set-id bits, so the permissions come after).
    fs::file_status old = fs::status(target, ec);
    if (!ec && fs::exists(old)) {
      g.con.KeepOwner(target, temp);
      fs::permissions(temp, old.permissions(), ec);
    }
    fs::rename(temp, target, ec);
    if (ec) err = ec.value();
  }
  if (err != 0) {
    fs::remove(temp, ec);
    IoError(g, name, err);
  }
}

ConfigTextCheck CheckConfigText(std::string_view bytes) {
  if (bytes.size() > kMaxConfigBytes) return ConfigTextCheck::kTooLarge;
  if (bytes.find('\0') != std::string_view::npos) return ConfigTextCheck::kNotText;
  return ConfigTextCheck::kText;
}
