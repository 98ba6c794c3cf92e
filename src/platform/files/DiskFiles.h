// The files on disk, through the standard library and the system's owners.
#pragma once
#include <cstdint>

#include "console/Files.h"

// Whether rewrites go by the system's owners: kKept follows only the player's or root's links
// and gives a rewritten file its old owner; kNone follows no link and leaves the file the writer's.
enum class Owners : uint8_t { kNone, kKept };

class DiskFiles : public Files {
 public:
  explicit DiskFiles(Owners owners = Owners::kNone) : owners_(owners) {}
  void KeepOwners() { owners_ = Owners::kKept; }

  Kind KindOf(const std::string& path) override;
  std::unique_ptr<FileReader> Open(const std::string& path, std::string& reason) override;
  // A symbolic link stays: the file it leads to is replaced, and keeps its owner, group and
  // permissions. A link of another user is not followed: kFailed, and nothing is written.
  Replaced Replace(const std::string& path, std::string_view bytes, std::string& reason) override;
  std::optional<std::string> SearchPath() override;
  std::vector<std::string> DataDirectories() override;

 private:
  Owners owners_;
};
