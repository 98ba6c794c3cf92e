/*
 * Makes a randomly named folder under the system's temporary directory and deletes it with its
 * owner.
 */
#include "bench/TempDir.h"

#include <random>

namespace bench {

TempDir::TempDir() {
  std::random_device seed;
  path_ = (std::filesystem::temp_directory_path() / ("nebulox-bench-" + std::to_string(seed()))).string();
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

ScratchDir::ScratchDir() : home_(std::filesystem::current_path()) { std::filesystem::current_path(dir_.Path()); }

// This body runs before dir_ is destroyed, so the process has left the folder when it is removed.
ScratchDir::~ScratchDir() { std::filesystem::current_path(home_); }

}  // namespace bench
