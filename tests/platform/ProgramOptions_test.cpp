// The command line: options, and what happens with no terminal to play in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TerminalHarness.h"

namespace {

TEST(ProgramOptions, AnswerOrRefuseWithoutTouchingTheTerminal) {
  if (!harness::Binary()) GTEST_SKIP() << "NEBULOX_BINARY is not set";
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string out;  // part of standard output
    std::string err;  // part of the one line on standard error, or "" for none
  };
  // The two options that only print end with 0, the refusals with 2. Wrong combinations must be
  // refused from the command line alone, as the test makes none of the recordings it names.
  const std::vector<Case> cases = {
      {{"--help"}, 0, "usage: nebulox", ""},
      {{"--version"}, 0, "nebulox " NEBULOX_VERSION "\n", ""},
      {{"--bogus"}, 2, "", "unknown option '--bogus'; usage: nebulox"},
      {{"extra"}, 2, "", "unknown option 'extra'"},
      {{"--window"}, 2, "", "without --window"},  // no display here, or no window in this build
      {{"--font", "x.psf"}, 2, "", "--font goes with --window"},
      {{"--window", "--font"}, 2, "", "nebulox: --font needs a FILE; usage: nebulox"},
      {{"--record"}, 2, "", "nebulox: --record needs a FILE; usage: nebulox"},
      {{"--check"}, 2, "", "--check goes with --replay"},
      {{"--replay", "a.rec", "--check", "--window"}, 2, "", "--check plays no screen"},
      {{"--record", "a.rec", "--replay", "b.rec"}, 2, "", "--record and --replay go one at a time"},
      {{}, 2, "", "nebulox: standard input is not a terminal"},
      {{"--selftest-screen"}, 2, "", "nebulox: standard input is not a terminal"},
  };
  // The child inherits this environment. Without the two display variables, --window is refused
  // even when the tests run on a desktop.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  for (const Case& c : cases) {
    std::vector<std::string> argv = {harness::Binary()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(argv.size() > 1 ? argv[1] : "(no option)");
    harness::Result r = harness::Exec(argv);
    EXPECT_EQ(r.Code(), c.code);
    // An empty expected text is found in any output, so for refusals this line proves nothing; the
    // check for empty output further down does.
    EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
    if (c.err.empty()) {
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
      // One newline means one line, with the usage on the same line as the reason.
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
      EXPECT_EQ(r.out, "");  // and not a byte of screen
    }
  }
}

// Started from a menu with no terminal, the game says so before it makes any folder, even a home
// folder that is missing.
TEST(ProgramOptions, ADesktopGameThatCannotStartInTheTerminalMakesNoFolder) {
  if (!harness::Binary()) GTEST_SKIP() << "NEBULOX_BINARY is not set";
  support::ScratchDir t;
  // Only the scratch folder exists, not this one inside it, so a game that made its folders too
  // early would leave it behind.
  const std::string home = (t.Path() / "no-home").string();
  const char* oldHome = std::getenv("HOME");
  // Copied, because the pointer from getenv may no longer be valid once HOME is set again.
  const std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", home.c_str(), 1);
  // If it were set, the data folder could lie outside the missing home, and the check below would
  // miss it.
  unsetenv("XDG_DATA_HOME");
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--desktop"},
                                               {"--desktop", "--replay", home + "/game.rec"}}) {
    std::vector<std::string> argv = {harness::Binary()};
    argv.insert(argv.end(), args.begin(), args.end());
    harness::Result r = harness::Exec(argv);
    EXPECT_EQ(r.Code(), 2) << args.size();
    EXPECT_EQ(r.err, "nebulox: standard input is not a terminal\n");
    EXPECT_FALSE(std::filesystem::exists(home)) << "made for " << args.back();
  }
  // The checks above do not leave the test when they fail, so HOME is put back in either case; a
  // HOME that was not set before is removed, not left empty.
  if (oldHome) setenv("HOME", savedHome.c_str(), 1);
  else unsetenv("HOME");
}

TEST(ProgramOptions, HelpNamesEveryOption) {
  if (!harness::Binary()) GTEST_SKIP() << "NEBULOX_BINARY is not set";
  std::string help = harness::Exec({harness::Binary(), "--help"}).out;
  // The seed is an environment variable, not an option, but the help has to mention it too.
  for (const char* option : {"--help", "--version", "--window", "--desktop", "--record", "--replay", "--check",
                             "--selftest-screen", "NEBULOX_SEED"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(ProgramOptions, AReplaySeedMustBeAnInteger) {
  // No digits at all, a letter after the digits and a blank after them: the whole value must be a
  // number, not just its start.
  for (const char* seed : {"abc", "12x", "1 "}) {
    setenv("NEBULOX_SEED", seed, 1);
    harness::Result r = harness::Exec({harness::Binary()});
    // Removed before the checks, so that no later child process inherits a bad seed.
    unsetenv("NEBULOX_SEED");
    EXPECT_EQ(r.Code(), 2) << seed;
    // The child has no terminal either, so this message also shows that the seed is examined
    // before the terminal.
    EXPECT_EQ(r.err, "nebulox: NEBULOX_SEED must be an integer\n") << seed;
  }
}

}  // namespace
