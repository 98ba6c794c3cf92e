// A directory of the process's own for the files a game reads and writes (Nebulox.ini first of
// all): tests, benchmarks, fuzz targets and tools each work in one, so none of them ever sees or
// touches a real configuration file, and two of them never share one.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace support {

struct ScratchUse {
  bool current = false;  // the current directory while it lives
  bool pathNowhere =
      false;  // PATH leads nowhere while it lives: Nebulox.ini is found here or not at all
};

class ScratchDir {
 public:
  // Made fresh under the system's temporary directory with a name no other process gets;
  // removed with all it holds at the end, after going back to where the process was.
  explicit ScratchDir(ScratchUse use = {});
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The current directory from now on, and back to the one it was entered from.
  void Enter();
  void Leave();

 private:
  std::filesystem::path path_;
  std::optional<std::filesystem::path> home_;  // while entered
  bool pathChanged_ = false;
  std::optional<std::string> oldPath_;  // PATH before, when there was one
};

}  // namespace support
