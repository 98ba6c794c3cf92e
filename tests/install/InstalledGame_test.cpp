// An installed game as a player meets it, run by tests/install/*.sh after an install: started
// from another folder in a real terminal (tmux), it plays, shows its installed help text and
// writes its files where it is started, or in its own folder when started from the desktop.
//   NEBULOX_BINARY   the installed program (a path, or a name found along PATH)
//   NEBULOX_HELP     the help text it should show, or "none" when none is installed
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "support/TerminalHarness.h"

namespace {

namespace fs = std::filesystem;
using harness::TmuxPane;

// The menu's title bar, as it waits for the player's first key.
constexpr const char* kMenuTitles = "V a i s s e a u   A r m e";

class InstalledGame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!harness::Binary() || !std::getenv("NEBULOX_HELP"))
      GTEST_SKIP() << "run by the install tests: NEBULOX_BINARY and NEBULOX_HELP are not set";
    if (!harness::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    pane = std::make_unique<TmuxPane>();
  }

  // A folder of the pane's own, under the system's temporary folder, entered in the pane.
  fs::path EnterFolder(const std::string& name) {
    fs::path dir = fs::path(pane->Dir()) / name;
    fs::create_directories(dir);
    pane->Line("cd " + dir.string());
    return dir;
  }
  // Through the briefing to the first command prompt of a small galaxy.
  void StartGame(const std::string& args = "", const std::string& env = "") {
    pane->Start(args, env);
    ASSERT_TRUE(pane->WaitForText("Alors ?")) << pane->Text();
    ASSERT_NE(pane->Text().find("Bienvenue Commandant"), std::string::npos) << pane->Text();
    pane->Line("3");
    pane->Line("2");
    ASSERT_TRUE(pane->WaitForText(kMenuTitles)) << pane->Text();
  }
  // "Afficher l'Aide", the third item of the menu's last column (Left wraps round to it).
  void ChooseHelpInTheMenu() {
    for (const char* key : {"Left", "Down", "Down", "Down", "Enter"}) {
      pane->Keys({key});
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
  }
  void QuitFromTheMenu() {
    pane->Keys({"Escape"});
    ASSERT_TRUE(pane->WaitForText("q u i t t e r")) << pane->Text();
    pane->Literal("o");
    EXPECT_TRUE(pane->WaitForText("RC=0 TTY=same", true)) << pane->Text(true);
  }
  static std::string HelpFirstLine() {
    std::string text = harness::ReadFile(std::getenv("NEBULOX_HELP"));
    std::string line = text.substr(0, text.find_first_of("\r\n"));
    return line.substr(line.find_first_not_of(' '));
  }

  std::unique_ptr<TmuxPane> pane;
};

TEST_F(InstalledGame, PlaysFromAnotherFolderAndShowsItsHelp) {
  if (std::string(std::getenv("NEBULOX_HELP")) == "none") GTEST_SKIP() << "no help text installed";
  const fs::path play = EnterFolder("play");
  StartGame();
  if (HasFatalFailure()) return;
  ChooseHelpInTheMenu();
  ASSERT_TRUE(pane->WaitForText(HelpFirstLine())) << pane->Text();
  pane->Keys({"Escape"});
  ASSERT_TRUE(pane->WaitForText(kMenuTitles)) << pane->Text();
  QuitFromTheMenu();
  EXPECT_TRUE(fs::is_regular_file(play / "Nebulox.ini"));
}

TEST_F(InstalledGame, WithoutAHelpTextSaysSoAndGoesOn) {
  if (std::string(std::getenv("NEBULOX_HELP")) != "none")
    GTEST_SKIP() << "a help text is installed";
  EnterFolder("play");
  StartGame();
  if (HasFatalFailure()) return;
  ChooseHelpInTheMenu();
  ASSERT_TRUE(pane->WaitForText("A i d e   i n t r o u v a b l e")) << pane->Text();
  // The message shows where the menu is; the menu comes back after it.
  ASSERT_TRUE(harness::WaitUntil([&] {
    std::string text = pane->Text();
    return text.find("i n t r o u v a b l e") == std::string::npos &&
           text.find(kMenuTitles) != std::string::npos;
  })) << pane->Text();
  QuitFromTheMenu();
}

TEST_F(InstalledGame, StartedFromTheDesktopItPlaysInAFolderOfItsOwn) {
  const fs::path shell = EnterFolder("shell"), data = fs::path(pane->Dir()) / "data";
  StartGame("--desktop", "XDG_DATA_HOME=" + data.string());
  if (HasFatalFailure()) return;
  QuitFromTheMenu();
  EXPECT_TRUE(fs::is_regular_file(data / "nebulox/Nebulox.ini"));
  EXPECT_FALSE(fs::exists(shell / "Nebulox.ini"));
}

}  // namespace
