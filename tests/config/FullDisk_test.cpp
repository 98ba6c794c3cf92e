// The configuration rewrite on a disk that is full: the old file stays whole.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "config/Config.h"
#include "support/ConfigDir.h"
#include "support/TestGame.h"

namespace {

namespace fs = std::filesystem;

class FullDisk : public ConfigDirTest {
 protected:
  void SetUp() override {
    disk_ = dir_ / "disk";
    fs::create_directories(disk_);
    // Two pages of room: one for the old file, one that a filler takes.
    if (mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=8k") != 0)
      GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    mounted_ = true;
    fs::current_path(disk_);
  }
  void TearDown() override {
    fs::current_path(dir_);
    if (mounted_) umount(disk_.c_str());
  }
  fs::path disk_;
  // Stays false when the mount is refused. TearDown runs even after SetUp has skipped the test,
  // and must not unmount then.
  bool mounted_ = false;
};

TEST_F(FullDisk, TheOldFileStaysWholeAndTheGameReportsIt) {
  TestGame t;
  WriteConfig(t.g);
  const std::string old = Slurp("Nebulox.ini");
  ASSERT_GT(old.size(), 2000u);
  {
    std::ofstream filler("filler", std::ios::binary);
    const std::string page(4096, 'x');
    // Tries more pages than the disk can hold and stops once the stream fails. Each flush sends
    // the page out at once, so a full disk shows in the loop condition and not only when the file
    // is closed.
    for (int i = 0; i < 4 && filler; ++i) filler << page << std::flush;
  }
  t.g.settings.Wait = 7;
  // The old file and the filler hold all the room, so the new text has nowhere to go. Wait was
  // changed to make the new text differ from the old.
  std::optional<ScriptExit> exit = ExitOf([&] { WriteConfig(t.g); });
  ASSERT_TRUE(exit);
  EXPECT_NE(exit->code, 0);
  EXPECT_NE(exit->report.find("Nebulox.ini"), std::string::npos) << exit->report;
  EXPECT_EQ(Slurp("Nebulox.ini"), old);
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2)
      << "only the old file and the filler are left";
}

}  // namespace
