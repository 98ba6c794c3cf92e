// Paths resolved on the disk: links followed, ".." taken after the link it follows, and the part
// that does not exist yet kept as written.
#include "platform/files/RealPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// root/a/b, root/a/f (a file), and links: l to a/b, dangling to nowhere, loop1 and loop2 to each
// other.
class RealPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::canonical(scratch_.Path()).string();
    fs::create_directories(root_ + "/a/b");
    {
      std::FILE* f = std::fopen((root_ + "/a/f").c_str(), "w");
      std::fclose(f);
    }
    fs::create_symlink("a/b", root_ + "/l");
    fs::create_symlink("nowhere", root_ + "/dangling");
    fs::create_symlink("loop2", root_ + "/loop1");
    fs::create_symlink("loop1", root_ + "/loop2");
  }
  support::ScratchDir scratch_;
  std::string root_;
};

TEST_F(RealPaths, AsFarAsThePathExistsLinksAreFollowedAndTheRestIsMadeNormal) {
  struct Case {
    const char* path;                 // inside root ("" for root itself)
    std::optional<std::string> want;  // inside root; none for no answer
  };
  const Case cases[] = {
      {"", ""},
      {"/a/b", "/a/b"},
      {"/a/b/", "/a/b"},
      {"/l", "/a/b"},
      {"/l/../f", "/a/f"},  // ".." from where the link leads
      {"/l/../missing/x", "/a/missing/x"},
      {"/l/new/../x", "/a/b/x"},
      {"/missing/../a", "/a"},
      {"/a/f/x", "/a/f/x"},  // inside a file: nothing there
      {"/a/f/", "/a/f/"},
      {"/dangling/x", "/dangling/x"},
      {"/a/./b//new/.", "/a/b/new/"},
      {"/loop1/x", std::nullopt},  // a loop of links cannot be looked at
  };
  for (const Case& c : cases) {
    const std::string path = root_ + c.path;
    std::optional<std::string> got = RealPathAsFarAsItExists(path);
    EXPECT_EQ(got, c.want ? std::optional(root_ + *c.want) : std::nullopt) << c.path;
    // The same as the standard library's answer, which the native build gave before.
    std::error_code ec;
    const fs::path standard = fs::weakly_canonical(path, ec);
    EXPECT_EQ(got.value_or(""), ec ? "" : standard.string()) << c.path;
  }
}

TEST_F(RealPaths, ARelativePathResolvesFromTheCurrentFolderOrStaysRelativeWhereNothingExists) {
  scratch_.Enter();
  EXPECT_EQ(RealPathAsFarAsItExists("a/../l"), root_ + "/a/b");
  EXPECT_EQ(RealPathAsFarAsItExists("l/new"), root_ + "/a/b/new");
  EXPECT_EQ(RealPathAsFarAsItExists("nothere/./y/.."), "nothere/");
  EXPECT_EQ(RealPathAsFarAsItExists(""), "");
  scratch_.Leave();
}

TEST_F(RealPaths, TheRealPathOfWhatExistsAndTheTargetOfALinkAsWritten) {
  EXPECT_EQ(RealPath(root_ + "/l/../f"), root_ + "/a/f");
  EXPECT_EQ(RealPath(root_ + "/dangling"), std::nullopt);
  EXPECT_EQ(RealPath(root_ + "/loop1"), std::nullopt);
  EXPECT_EQ(LinkTarget(root_ + "/l"), "a/b");
  EXPECT_EQ(LinkTarget(root_ + "/dangling"), "nowhere");
  EXPECT_EQ(LinkTarget(root_ + "/a/f"), std::nullopt);
  EXPECT_EQ(LinkTarget(root_ + "/missing"), std::nullopt);
  // A target longer than a first guess at its length comes whole.
  const std::string far = std::string(300, 'x') + "/" + std::string(300, 'y');
  fs::create_symlink(far, root_ + "/far");
  EXPECT_EQ(LinkTarget(root_ + "/far"), far);
}

}  // namespace
