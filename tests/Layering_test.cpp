// Game code reaches the outside only through the console services: no file outside the
// front-ends (and main) includes a platform header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

TEST(Layering, NoPlatformHeaderOutsideTheFrontEnds) {
  namespace fs = std::filesystem;
  const fs::path src = fs::path(NEBULOX_SOURCE_DIR) / "src";
  const std::regex platform(
      R"(#\s*include\s*[<"](n?curses|ncursesw/|SDL|termios|unistd|sys/|signal\.h|csignal|poll\.h|fcntl|png\.h|zlib))");
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), src);
    if (*rel.begin() == "platform" || rel == "main.cpp") continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      EXPECT_FALSE(std::regex_search(line, platform)) << rel.string() << ":" << n << ": " << line;
  }
  EXPECT_GT(files, 20);
}

}  // namespace
