/*
 * Checks the ordered list of folders in which the program looks for its data. The first test hands
 * DataFolders made-up places, one set per case, and compares the whole list, since the order
 * matters as much as the entries. The second calls it without places and checks the two ends of
 * the list that the running test program gets.
 */
#include "platform/files/DataFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

TEST(DataFolders, BesideTheProgramThenInstalledThenTheSourceTreeOnlyFromTheBuildTree) {
  support::ScratchDir t;
  const fs::path root = t.Path(), build = root / "build";
  fs::create_directories(build / "sub");
  struct Case {
    const char* what;
    fs::path program;
    fs::path buildTree;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {"installed under another prefix",
       "/opt/nx/bin/nebulox",
       build,
       {"/opt/nx/share/nebulox", "/usr/share/nebulox"}},
      {"installed where it was configured to go",
       "/usr/bin/nebulox",
       build,
       {"/usr/share/nebulox"}},
      {"run from the build tree",
       build / "sub/nebulox",
       build,
       {build / "share/nebulox", "/usr/share/nebulox", "/src/data"}},
      {"the build tree named with a trailing separator",
       build / "nebulox",
       build / "",
       {root / "share/nebulox", "/usr/share/nebulox", "/src/data"}},
      {"beside the build tree, not in it",
       root / "build2/nebulox",
       build,
       {root / "share/nebulox", "/usr/share/nebulox"}},
      {"a build for packaging",
       build / "nebulox",
       "",
       {root / "share/nebulox", "/usr/share/nebulox"}},
      {"program unknown", "", build, {"/usr/share/nebulox"}},
  };
  // With the program at build/sub/nebulox, "../share/nebulox" is taken from build/sub and gives
  // build/share/nebulox; lying in the build tree also adds /src/data at the end. For
  // /usr/bin/nebulox the same step gives the installed folder itself, which is then listed once.
  for (const Case& c : cases) {
    DataPlaces places{c.program, "../share/nebulox", "/usr/share/nebulox", c.buildTree,
                      "/src/data"};
    EXPECT_EQ(DataFolders(places), c.want) << c.what;
  }
}

// This test program runs from its build tree: the source tree's copy comes last, unless the build
// is one for packaging.
TEST(DataFolders, ThisProgramLooksBesideItselfFirstAndInTheSourceTreeLast) {
  std::vector<std::string> folders = DataFolders();
  // At least two entries, so that the front and the back checked below are different ones.
  ASSERT_GE(folders.size(), 2u);
  const fs::path self = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(folders.front(),
            (self.parent_path() / NEBULOX_DATADIR_FROM_PROGRAM).lexically_normal().string());
  EXPECT_EQ(folders.back(), (NEBULOX_SOURCE_DATA ? fs::path(NEBULOX_SOURCE_DIR) / "data"
                                                 : fs::path(NEBULOX_DATADIR))
                                .string());
}

}  // namespace
