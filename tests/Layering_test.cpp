// The layers of the source tree: each folder includes only itself and the folders below it, and
// game code reaches the outside only through the console services. src/Layers.txt holds the
// table; the build compiles each folder against a view of only what it may include, this test
// names the offending line and holds the README's copy of the table to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using Table = std::map<std::string, std::set<std::string>>;

// "folder: what it may include", a line a folder; # starts a comment.
Table ReadTable(std::istream& in) {
  Table table;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) {
      ADD_FAILURE() << "src/Layers.txt: a line without a colon: " << line;
      continue;
    }
    std::istringstream sees(line.substr(colon + 1));
    std::set<std::string>& entry = table[line.substr(0, colon)];
    for (std::string folder; sees >> folder;) entry.insert(folder);
  }
  return table;
}

const Table& MayInclude() {
  static const Table kTable = [] {
    std::ifstream in(fs::path(NEBULOX_SOURCE_DIR) / "src" / "Layers.txt");
    EXPECT_TRUE(in) << "src/Layers.txt cannot be read";
    return ReadTable(in);
  }();
  return kTable;
}

// "screens" for src/screens/Menu.cpp, "platform/terminal" for a front-end's file, "" for main.cpp.
std::string FolderOf(const fs::path& rel) {
  auto it = rel.begin();
  std::string first = it->string();
  if (first == "platform" && std::next(it) != rel.end())
    return first + "/" + std::next(it)->string();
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

// Every folder a line names is in the table, and following what each may include never leads
// back to it: no layer reaches back up, however far round.
TEST(Layering, TheTableNamesItsFoldersAndHasNoCircle) {
  const Table& table = MayInclude();
  EXPECT_GE(table.size(), 15u);
  for (const auto& [folder, sees] : table)
    for (const std::string& below : sees)
      EXPECT_EQ(table.count(below), 1u)
          << folder << " may include " << below << ", which is not in the table";
  std::map<std::string, int> state;  // 1 on the path being followed, 2 done
  std::function<bool(const std::string&)> reachesBack = [&](const std::string& folder) {
    if (state[folder] == 2) return false;
    if (state[folder] == 1) return true;
    state[folder] = 1;
    auto it = table.find(folder);
    if (it != table.end())
      for (const std::string& below : it->second)
        if (reachesBack(below)) return true;
    state[folder] = 2;
    return false;
  };
  for (const auto& entry : table) {
    if (!reachesBack(entry.first)) continue;
    ADD_FAILURE() << "a circle through " << entry.first;
    break;
  }
}

// The README's table of folders, row by row: the folders named first (`src/core/`) and what they
// may include last (`console`, or no folder for the standard library only).
Table ReadmeTable(std::istream& in) {
  Table table;
  const std::regex quoted("`([^`]+)`");
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind("| folder | holds | may include |", 0) == 0) {
      inside = true;
      continue;
    }
    if (!inside || line.rfind("|---", 0) == 0) continue;
    if (line.empty() || line[0] != '|') break;
    const std::size_t first = line.find('|', 1), last = line.rfind('|', line.size() - 2);
    const std::string folders = line.substr(1, first - 1), sees = line.substr(last + 1);
    std::set<std::string> below;
    for (std::sregex_iterator it(sees.begin(), sees.end(), quoted), end; it != end; ++it)
      below.insert((*it)[1]);
    for (std::sregex_iterator it(folders.begin(), folders.end(), quoted), end; it != end; ++it) {
      std::string folder = (*it)[1];
      if (folder.rfind("src/", 0) == 0) folder.erase(0, 4);
      if (!folder.empty() && folder.back() == '/') folder.pop_back();
      EXPECT_EQ(table.count(folder), 0u) << "README: " << folder << " has two rows";
      table[folder] = below;
    }
  }
  return table;
}

TEST(Layering, TheReadmesTableIsTheSourceTreesOne) {
  std::ifstream in(fs::path(NEBULOX_SOURCE_DIR) / "README.md");
  ASSERT_TRUE(in) << "README.md cannot be read";
  const Table readme = ReadmeTable(in);
  for (const auto& [folder, sees] : MayInclude()) {
    auto row = readme.find(folder);
    if (row == readme.end()) {
      ADD_FAILURE() << "README: no row for src/" << folder << "/";
      continue;
    }
    EXPECT_EQ(row->second, sees) << "README: what src/" << folder << "/ may include";
  }
  for (const auto& entry : readme)
    EXPECT_EQ(MayInclude().count(entry.first), 1u)
        << "README: a row for " << entry.first << ", which src/Layers.txt lacks";
}

}  // namespace
