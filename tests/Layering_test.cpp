// The layers of the source tree: each folder includes only itself and the folders below it, and
// game code reaches the outside only through the console services. The build enforces the same
// table (CMakeLists.txt compiles each folder against a view of only what it may include); this
// test names the offending line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Maps a folder to the folders it may include. Nothing is derived through other entries, so each
// set must be written out in full: ship lists core itself although config lists it too. A folder's
// own name is not in its set; the include test allows that case separately.
const std::map<std::string, std::set<std::string>>& MayInclude() {
  static const std::set<std::string> kGame = {"kipick", "ship", "config", "hazards", "screens",
                                              "core", "console"};
  static const std::map<std::string, std::set<std::string>> kTable = {
      {"console", {}},
      {"core", {"console"}},
      {"screens", {"core", "console"}},
      {"config", {"screens", "core", "console"}},
      {"hazards", {"screens", "core", "console"}},
      {"ship", {"config", "hazards", "screens", "core", "console"}},
      {"kipick", {"ship", "config", "hazards", "screens", "core", "console"}},
      {"program", kGame},
      {"platform/posix", {}},
      {"platform/script", {"platform/posix", "console"}},
      {"platform/terminal", {"platform/posix", "console"}},
      {"platform/render", {"console"}},
      {"platform/window", {"platform/render", "platform/posix", "console"}},
      {"platform/loader", {"platform/window", "console"}},
      {"platform/web", {"platform/render", "console"}},
  };
  return kTable;
}

// "screens" for src/screens/Menu.cpp, "platform/terminal" for a front-end's file, "" for main.cpp.
std::string FolderOf(const fs::path& rel) {
  // Dereferencing the first component needs a path that is not empty. A bare file name gives "",
  // which no set holds, so an include written without its folder fails the layer test.
  auto it = rel.begin();
  std::string first = it->string();
  if (first == "platform" && std::next(it) != rel.end()) return first + "/" + std::next(it)->string();
  return rel.has_parent_path() ? first : "";
}

TEST(Layering, EveryIncludeStaysInItsLayerOrBelow) {
  const fs::path src = fs::path(NEBULOX_SOURCE_DIR) / "src";
  // Only quoted includes match; those in angle brackets are left to the other test. The backslash
  // before the last quote keeps the raw string from ending at that point.
  const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), src);
    const std::string folder = FolderOf(rel);
    if (folder.empty()) continue;  // main.cpp sees everything
    auto allowed = MayInclude().find(folder);
    // This must stop the test, not just record a failure, because the iterator is dereferenced
    // below.
    ASSERT_NE(allowed, MayInclude().end()) << rel.string() << ": a folder the layer table lacks";
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    for (int n = 1; std::getline(in, line); ++n) {
      if (!std::regex_search(line, m, include)) continue;
      // The quoted path is read as relative to src and is not looked up on disk.
      const std::string target = FolderOf(fs::path(m[1].str()));
      EXPECT_TRUE(target == folder || allowed->second.count(target) == 1)
          << rel.string() << ":" << n << ": " << folder << " may not include " << line;
    }
  }
  // Without a minimum count, a wrong source directory with few or no files would pass.
  EXPECT_GT(files, 100);
}

TEST(Layering, NoPlatformHeaderOutsideTheFrontEnds) {
  const fs::path src = fs::path(NEBULOX_SOURCE_DIR) / "src";
  // Names match by their beginning, so "SDL" covers any header starting with those letters, in
  // quotes or angle brackets.
  const std::regex platform(
      R"(#\s*include\s*[<"](n?curses|ncursesw/|SDL|termios|unistd|sys/|signal\.h|csignal|poll\.h|fcntl|png\.h|zlib|emscripten|dlfcn))");
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), src);
    // Compares the whole first path component, so only the platform folder itself is skipped.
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
