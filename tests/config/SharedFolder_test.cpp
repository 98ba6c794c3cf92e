// Nebulox.ini in a folder others use too: other users (a folder open to all, like /tmp, or a
// user's folder root plays in) and other games running there at the same time.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "config/Config.h"
#include "config/Setup.h"
#include "console/ScanCodes.h"
#include "support/ConfigDir.h"
#include "support/TestGame.h"

namespace fs = std::filesystem;

namespace {

class SharedFolderTest : public ConfigDirTest {
 protected:
  // The setup command answered with a Wait and the first or second choice of each chooser.
  static void Setup(TestGame& t, const std::string& wait, bool second) {
    t.script.TypeLine(wait);
    for (int chooser = 0; chooser < 2; ++chooser) {
      if (second) t.script.Tap(scan::kDown);
      t.script.Tap(scan::kEnter, 13);
    }
    SetupCommand(t.g);
  }
};

// Someone else's link named Nebulox.ini, or on the way from it: neither the link nor the file it
// leads to is written, at the game's start or by the setup command, and the game says so.
TEST_F(SharedFolderTest, ALinkOfAnotherUserIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  const uid_t other = 65534;  // nobody
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link, what it points to
    std::string foreign;                                     // the other user's link
  };
  const Case cases[] = {
      {"Nebulox.ini itself", {{"Nebulox.ini", "victim.ini"}}, "Nebulox.ini"},
      {"a second link",
       {{"Nebulox.ini", "store/link.ini"}, {"store/link.ini", "../victim.ini"}},
       "store/link.ini"},
  };
  const std::string victim = "private\r\n";
  for (const Case& c : cases) {
    for (bool bySetup : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (bySetup ? ", by the setup command" : ", at the start"));
      fs::remove_all("store");
      fs::create_directory("store");
      Put("victim.ini", victim);
      for (const auto& [link, to] : c.links) {
        fs::remove(link);
        fs::create_symlink(to, link);
      }
      ASSERT_EQ(lchown(c.foreign.c_str(), other, other), 0);

      TestGame t;
      std::optional<ScriptExit> exit =
          ExitOf([&] { bySetup ? Setup(t, "75", false) : ReadConfig(t.g); });
      ASSERT_TRUE(exit);
      EXPECT_EQ(exit->code, 1);
      EXPECT_EQ(exit->report, "I/O error on Nebulox.ini: " + c.foreign +
                                  " is a link of another user: it and the file it leads to are "
                                  "left as they are");
      EXPECT_EQ(Slurp("victim.ini"), victim);
      for (const auto& [link, to] : c.links) {
        ASSERT_TRUE(fs::is_symlink(link)) << link;
        EXPECT_EQ(fs::read_symlink(link).string(), to);
      }
      struct stat st {};
      ASSERT_EQ(lstat(c.foreign.c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, other);
      for (const fs::path& folder : {dir_, dir_ / "store"})
        for (const auto& entry : fs::directory_iterator(folder))
          EXPECT_NE(entry.path().extension(), ".tmp") << entry.path() << " left behind";
    }
  }
}

// Two games in one folder: the setup command of the one started first writes its three answers
// into the file as the other game (and the player before it) left it, and changes nothing else.
TEST_F(SharedFolderTest, TheSetupCommandKeepsWhatAnotherGameWroteMeanwhile) {
  TestGame first;
  ReadConfig(first.g);

  // The player tunes the file and starts a second game on it, which runs its own setup.
  std::vector<std::string> lines = CrLfLines(Slurp("Nebulox.ini"));
  ASSERT_EQ(lines.size(), 183u);
  lines[8] = "MaxEnergy=1000";
  lines[48] = "##      \xB3";  // the star's top row
  Put("Nebulox.ini", Join(lines, "\r\n"));
  TestGame second;
  ReadConfig(second.g);
  Setup(second, "20", true);
  lines = CrLfLines(Slurp("Nebulox.ini"));
  ASSERT_EQ(lines[5], "Wait=20");
  ASSERT_EQ(lines[28], "Commande_Affichage=ByReadNew");

  Setup(first, "75", false);
  lines[5] = "Wait=75";
  lines[28] = "Commande_Affichage=ByMenu";
  lines[29] = "Existe_Kipick_Dur=On";
  EXPECT_EQ(Slurp("Nebulox.ini"), Join(lines, "\r\n"));
  // The first game plays on with what it read at its start.
  EXPECT_EQ(first.g.settings.MaxEnergy, 6000);
  EXPECT_EQ(first.g.drawings[1][0], "        ");
  EXPECT_EQ(first.g.settings.Wait, 75);
}

}  // namespace
