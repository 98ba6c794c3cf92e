// Scratch folders for the benchmarks: the game writes Nebulox.ini wherever it runs.
#pragma once
#include <filesystem>
#include <string>

namespace bench {

// A fresh temporary directory, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// A TempDir that is the current directory while it lives.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

 private:
  TempDir dir_;
  std::filesystem::path home_;
};

}  // namespace bench
