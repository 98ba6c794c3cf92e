// The window front-end is a module the program loads only for --window: a game in the terminal
// maps no window library, and the program finds the module where a build or an install puts it,
// or says in one line why there is no window.
#include "platform/loader/WindowLoader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/ProgramTest.h"
#include "support/ScratchDir.h"
#include "support/TerminalHarness.h"

namespace {

namespace fs = std::filesystem;

TEST(WindowLoader, LooksBesideTheProgramThenInItsInstalledTreeThenWhereItWasInstalled) {
  struct Case {
    std::string program, relative, installed;
    std::vector<std::string> places;
  };
  const std::vector<Case> cases = {
      {"/opt/n/bin/nebulox",
       "../lib/nebulox",
       "/usr/local/lib/nebulox",
       {"/opt/n/bin/nebulox-window.so", "/opt/n/lib/nebulox/nebulox-window.so",
        "/usr/local/lib/nebulox/nebulox-window.so"}},
      // Where it was installed is its installed tree: looked at once.
      {"/usr/games/nebulox",
       "../lib/x86_64-linux-gnu/nebulox",
       "/usr/lib/x86_64-linux-gnu/nebulox",
       {"/usr/games/nebulox-window.so", "/usr/lib/x86_64-linux-gnu/nebulox/nebulox-window.so"}},
      // Without /proc the program does not know where it is.
      {"", "../lib/nebulox", "/usr/lib/nebulox", {"/usr/lib/nebulox/nebulox-window.so"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowModulePlaces(c.program, c.relative, c.installed), c.places) << c.program;
}

// The libraries of a window system and of what only the window uses.
const std::regex kWindowLibrary(
    R"(/(libSDL|libX|libxcb|libwayland|libpng|libz\.so|nebulox-window))");

TEST(WindowLoader, ATerminalGameMapsNoWindowLibrary) {
  if (std::string why = harness::CannotRun(harness::Needs::kTmux); !why.empty())
    GTEST_SKIP() << why;
  harness::TmuxPane pane;
  pane.Line("cd " + pane.Dir());
  pane.Start("", "NEBULOX_SEED=3");
  ASSERT_TRUE(pane.WaitForText("Alors ?")) << pane.Text();
  std::ifstream maps("/proc/" + std::to_string(pane.Pid()) + "/maps");
  std::string windowLibraries;
  bool curses = false;
  for (std::string line; std::getline(maps, line);) {
    if (std::regex_search(line, kWindowLibrary)) windowLibraries += line + "\n";
    curses = curses || line.find("/libncursesw.so") != std::string::npos;
  }
  EXPECT_EQ(windowLibraries, "");
  EXPECT_TRUE(curses) << "not the game's map";
}

// The program in a folder of its own, with or without a module found where it looks.
class ProgramTree : public harness::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
    module = fs::path(harness::Binary()).parent_path() / kWindowModuleFile;
    if (!fs::exists(module)) GTEST_SKIP() << "this build has no window front-end";
    program = dir.Path() / "bin" / "nebulox";
    fs::create_directories(program.parent_path());
    fs::copy_file(harness::Binary(), program);
  }
  // The program's one line on standard error for --window with no display; its exit code is 2.
  std::string WindowError(const fs::path& command, const std::string& language = "en") {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    harness::Result r = harness::Exec({command.string(), "--window", "--lang", language});
    EXPECT_EQ(r.Code(), 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    return r.err;
  }
  fs::path InstalledTreeModule() const { return WindowModulePlaces(program.string())[1]; }

  support::ScratchDir dir{{.current = true}};
  fs::path module, program;
};

constexpr const char* kNoDisplay = "cannot open a window (no display";

TEST_F(ProgramTree, FindsTheModuleInItsInstalledTreeThroughALinkToo) {
  fs::create_directories(InstalledTreeModule().parent_path());
  fs::copy_file(module, InstalledTreeModule());
  EXPECT_NE(WindowError(program).find(kNoDisplay), std::string::npos);
  fs::create_directories(dir.Path() / "games");
  fs::create_symlink(program, dir.Path() / "games" / "nebulox");
  EXPECT_NE(WindowError(dir.Path() / "games" / "nebulox").find(kNoDisplay), std::string::npos);
}

TEST_F(ProgramTree, SaysWhyThereIsNoWindow) {
  struct Case {
    const char* name;
    std::string
        besideProgram;  // what to put beside it as the module: "" nothing, or a file to copy
    std::string error;
    std::string language = "en";
  };
  const std::string text = (dir.Path() / "not-a-module").string();
  std::ofstream(text) << "not a shared object\n";
  const std::vector<Case> cases = {
      {"not a shared object", text, "nebulox: the window front-end cannot be loaded: "},
      {"another version", NEBULOX_TEST_OTHER_MODULE,
       " is the window front-end of nebulox 0.9, not " NEBULOX_VERSION "; "},
      {"no module", "",
       "nebulox: the window front-end is not installed (nebulox-window.so is in none of " +
           program.parent_path().string() + ", "},
      {"another version, in French", NEBULOX_TEST_OTHER_MODULE,
       " est l'interface de la fenêtre de nebulox 0.9, et non " NEBULOX_VERSION " ; ", "fr"},
      {"no module, in French", "",
       "nebulox: l'interface de la fenêtre n'est pas installée (nebulox-window.so n'est dans "
       "aucun de " +
           program.parent_path().string() + ", ",
       "fr"},
  };
  const fs::path beside = program.parent_path() / kWindowModuleFile;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(beside);
    if (!c.besideProgram.empty()) {
      fs::copy_file(c.besideProgram, beside);
    } else if (fs::exists(WindowModulePlaces(program.string()).back())) {
      GTEST_SKIP() << "a module is installed on this machine: the program would find it there";
    }
    std::string err = WindowError(program, c.language);
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
    const char* end = c.language == "fr" ? " ; jouez sans --window\n" : "; play without --window\n";
    EXPECT_NE(err.find(end), std::string::npos) << err;
  }
}

// A module someone else could have put beside the program, or changed, is refused before it is
// loaded: the copy of the program in a folder anyone may write to does not run theirs.
TEST_F(ProgramTree, RefusesAModuleOthersCouldHavePutOrChanged) {
  struct Case {
    const char* name;
    fs::perms folder, module;
    uid_t owner;  // of the module; another user's needs root to set up
    std::string error;
  };
  const fs::path bin = program.parent_path(), beside = bin / kWindowModuleFile;
  constexpr auto kUsual = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec;
  const std::vector<Case> cases = {
      {"a folder anyone may write to", fs::perms::all, kUsual, getuid(),
       "is not loaded: anyone may write to its folder " + bin.string() + "; "},
      {"a sticky folder anyone may write to", fs::perms::all | fs::perms::sticky_bit, kUsual,
       getuid(), "is not loaded: anyone may write to its folder "},
      {"a module anyone may change", kUsual, kUsual | fs::perms::others_write, getuid(),
       "is not loaded: anyone may write to it; "},
      {"another user's module", kUsual, kUsual, 65534,
       "is not loaded: it belongs to user 65534, neither root nor you; "},
  };
  fs::copy_file(module, beside);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.owner != getuid() && getuid() != 0) {
      std::printf("skipped '%s': only root can give the module another owner\n", c.name);
      continue;
    }
    ASSERT_EQ(chown(beside.c_str(), c.owner, static_cast<gid_t>(-1)), 0);
    fs::permissions(beside, c.module);
    fs::permissions(bin, c.folder);
    std::string err = WindowError(program);
    EXPECT_NE(err.find("nebulox: the window front-end " + beside.string() + " " + c.error),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find(kNoDisplay), std::string::npos) << "loaded: " << err;
    ASSERT_EQ(chown(beside.c_str(), getuid(), static_cast<gid_t>(-1)), 0);
    fs::permissions(beside, kUsual);
    fs::permissions(bin, kUsual);
  }
  // Left as a build leaves it, the module is loaded.
  EXPECT_NE(WindowError(program).find(kNoDisplay), std::string::npos);
}

}  // namespace
