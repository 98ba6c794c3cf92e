/*
 * Makes a uniquely named directory and, on request, points PATH into it and enters it; the
 * destructor undoes these in reverse before removing the tree.
 */
#include "support/ScratchDir.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace support {

ScratchDir::ScratchDir(ScratchUse use) {
  std::string pattern = (std::filesystem::temp_directory_path() / "nebulox-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::system_error(errno, std::generic_category(),
                            "cannot make a scratch directory in " + pattern);
  path_ = pattern;
  if (use.pathNowhere) {
    if (const char* p = std::getenv("PATH")) oldPath_ = p;
    // Set even when there was no PATH, so the destructor knows to unset it.
    pathChanged_ = true;
    setenv("PATH", (path_ / "nowhere").c_str(), 1);
  }
  if (use.current) Enter();
}

ScratchDir::~ScratchDir() {
  if (home_) {
    std::error_code ec;
    std::filesystem::current_path(*home_, ec);
  }
  if (pathChanged_) {
    if (oldPath_)
      setenv("PATH", oldPath_->c_str(), 1);
    else
      unsetenv("PATH");
  }
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void ScratchDir::Enter() {
  // Kept from the first call until Leave: a second Enter would otherwise record the scratch
  // directory as home.
  if (!home_) home_ = std::filesystem::current_path();
  std::filesystem::current_path(path_);
}

void ScratchDir::Leave() {
  if (!home_) return;
  std::filesystem::current_path(*home_);
  home_.reset();
}

}  // namespace support
