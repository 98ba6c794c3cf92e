/*
 * Checks which folder is chosen from the two environment values, then that entering it makes the
 * missing levels, changes the current directory and reports failures by code and message. The
 * first test only compares paths; the other two work in a scratch directory, since entering a
 * folder moves the whole process.
 */
#include "program/DesktopFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

TEST(DesktopFolder, TheDataHomeOrTheHomeFoldersLocalShare) {
  struct Case {
    const char* xdg;
    const char* home;
    std::optional<fs::path> want;
  };
  // An empty value counts as unset. A relative home is refused too, so without an absolute path
  // from either value there is no folder.
  const Case cases[] = {
      {"/data", "/home/p", "/data/nebulox"},
      {nullptr, "/home/p", "/home/p/.local/share/nebulox"},
      {"", "/home/p", "/home/p/.local/share/nebulox"},
      {"rel/data", "/home/p", "/home/p/.local/share/nebulox"},  // a relative one is ignored
      {"/data", nullptr, "/data/nebulox"},
      {nullptr, nullptr, std::nullopt},
      {"rel", "", std::nullopt},
      {nullptr, "home", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DesktopFolder(c.xdg, c.home), c.want)
        << (c.xdg ? c.xdg : "(unset)") << ", " << (c.home ? c.home : "(unset)");
}

TEST(DesktopFolder, MadeOwnerOnlyWhenMissingAndEntered) {
  support::ScratchDir t{{.current = true}};
  const fs::path home = t.Path() / "home";
  fs::create_directories(home);
  const fs::perms homePerms = fs::status(home).permissions();
  std::string error;
  ASSERT_EQ(EnterDesktopFolder(nullptr, home.c_str(), error), 0) << error;
  EXPECT_EQ(fs::current_path(), home / ".local/share/nebulox");
  // Every level that was made is private to its owner, not just the last one.
  for (const char* made : {".local", ".local/share", ".local/share/nebulox"})
    EXPECT_EQ(fs::status(home / made).permissions(), fs::perms::owner_all) << made;
  EXPECT_EQ(fs::status(home).permissions(), homePerms);  // what was there stays as it was

  // Entered again as it is, what the player put there left alone.
  fs::permissions(home / ".local/share/nebulox", fs::perms::owner_all | fs::perms::group_read);
  fs::current_path(t.Path());
  // A second call that reset the folder to owner-only would lose the group's read bit set above.
  ASSERT_EQ(EnterDesktopFolder(nullptr, home.c_str(), error), 0) << error;
  EXPECT_EQ(fs::status(home / ".local/share/nebulox").permissions(),
            fs::perms::owner_all | fs::perms::group_read);
}

TEST(DesktopFolder, FailuresSayWhyWithTheirExitCode) {
  support::ScratchDir t{{.current = true}};
  std::ofstream("file") << "x";
  struct Case {
    const char* xdg;
    const char* home;
    int code;
    const char* says;
  };
  const std::string blocked = (t.Path() / "file").string();  // a file where a folder should be
  const Case cases[] = {
      {nullptr, nullptr, 2, "--desktop needs HOME or XDG_DATA_HOME"},
      {blocked.c_str(), nullptr, 1, "cannot make "},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(EnterDesktopFolder(c.xdg, c.home, error), c.code) << c.says;
    // Searching from position 0 accepts a match only at the start, which leaves the rest of the
    // message free.
    EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
    // A failed call must leave the process where it was.
    EXPECT_EQ(fs::current_path(), t.Path());
  }
}

}  // namespace
