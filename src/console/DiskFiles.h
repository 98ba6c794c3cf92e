// The files on disk, through the standard library.
#pragma once
#include "console/Files.h"
#include "console/Frontend.h"

class DiskFiles : public Files {
 public:
  // owners: the front-end that says which links a rewrite may follow and gives a rewritten file
  // its old owner (none: no link is followed, and the file is the writer's).
  explicit DiskFiles(Frontend* owners = nullptr) : owners_(owners) {}
  void KeepOwnersThrough(Frontend& owners) { owners_ = &owners; }

  Kind KindOf(const std::string& path) override;
  std::unique_ptr<FileReader> Open(const std::string& path, std::string& reason) override;
  // A symbolic link stays: the file it leads to is replaced, and keeps its owner, group and
  // permissions. A link of another user is not followed: kFailed, and nothing is written.
  Replaced Replace(const std::string& path, std::string_view bytes, std::string& reason) override;
  std::optional<std::string> SearchPath() override;
  std::vector<std::string> DataDirectories() override;

 private:
  Frontend* owners_;
};
