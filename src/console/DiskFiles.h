// The files on disk, through the standard library.
#pragma once
#include "console/Files.h"

class DiskFiles : public Files {
 public:
  // The one the console uses unless it is given another.
  static DiskFiles& Instance();

  Kind KindOf(const std::string& path) override;
  std::unique_ptr<FileReader> Open(const std::string& path, std::string& reason) override;
  Replaced Replace(const std::string& path, std::string_view bytes, std::string& reason) override;
  std::optional<std::string> SearchPath() override;
  std::vector<std::string> DataDirectories() override;
};
