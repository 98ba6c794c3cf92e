// The command line: options, and what happens with no terminal to play in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/ProgramTest.h"
#include "support/TerminalHarness.h"

namespace {

namespace fs = std::filesystem;
using ProgramOptions = harness::ProgramTest;

// Each row starts the real program as a child process and looks at its exit code and two output
// streams. The rows that get past the option checks still end in a refusal, because the child has
// no terminal on its standard input.
TEST_F(ProgramOptions, AnswerOrRefuseWithoutTouchingTheTerminal) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string out;  // part of standard output
    std::string err;  // part of the one line on standard error, or "" for none
  };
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
      {{"--force"}, 2, "", "--force goes with --record"},
      {{"--replay", "a.rec", "--check", "--window"}, 2, "", "--check plays no screen"},
      {{"--record", "a.rec", "--replay", "b.rec"}, 2, "", "--record and --replay go one at a time"},
      {{"--resume", "--new"}, 2, "", "--resume and --new go one at a time"},
      {{"--replay", "a.rec", "--resume"}, 2, "", "--resume and --new go without --replay"},
      {{}, 2, "", "nebulox: standard input is not a terminal"},
      {{"--selftest-screen"}, 2, "", "nebulox: standard input is not a terminal"},
  };
  // The child inherits this environment, so on a desktop session the --window row could find a
  // display and not be refused.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  for (const Case& c : cases) {
    std::vector<std::string> argv = {harness::Binary()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // The program's own path is always argv[0], so a size of 1 means the row passes no option.
    SCOPED_TRACE(argv.size() > 1 ? argv[1] : "(no option)");
    harness::Result r = harness::Exec(argv);
    EXPECT_EQ(r.Code(), c.code);
    EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
    if (c.err.empty()) {
      EXPECT_EQ(r.err, "");
    } else {
      // The table holds only a fragment of the message, so the usage text after it may change
      // freely. The newline count below still holds the whole message to one line.
      EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
      EXPECT_EQ(r.out, "");  // and not a byte of screen
    }
  }
}

// A recording path is refused when it leads to one of the game's own files, however it is spelled:
// directly, through "..", through either kind of link, or in a folder on the search path.
TEST_F(ProgramOptions, ARecordingNeverGoesInPlaceOfTheGameOwnFiles) {
  support::ScratchDir dir({.current = true, .pathNowhere = true});
  const std::string ini = "the player's settings\n";
  std::ofstream("Nebulox.doc") << "help\n";
  std::ofstream("Nebulox.en.doc") << "help\n";
  // The path "sub/../Nebulox.ini" resolves only if sub really exists.
  fs::create_directory("sub");
  fs::create_directory("found");
  std::ofstream("found/Nebulox.ini") << ini;
  struct Case {
    std::string record;
    const char* own;      // the file named in the refusal
    bool iniHere = true;  // a Nebulox.ini in the current folder (else on the search path only)
  };
  const std::vector<Case> cases = {
      {"Nebulox.ini", "Nebulox.ini"},
      {"sub/../Nebulox.ini", "Nebulox.ini"},
      {"link-to-ini", "Nebulox.ini"},
      {"hard-link-to-ini", "Nebulox.ini"},
      {"Nebulox.doc", "Nebulox.doc"},
      {"Nebulox.en.doc", "Nebulox.en.doc"},  // the English help, even to a French game
      {"./Nebulox.journal", "Nebulox.journal"},
      {"Nebulox.ini", "Nebulox.ini", false},  // missing, and written at the start
      {"found/Nebulox.ini", "Nebulox.ini", false},
      {"found/Nebulox.journal", "Nebulox.journal", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record + (c.iniHere ? "" : " (Nebulox.ini on the search path)"));
    // Each case starts afresh, since creating a link fails when its name is taken. Removing a name
    // that is not there is no error, so the first pass and the cases without a local ini go
    // through.
    for (const char* name : {"Nebulox.ini", "link-to-ini", "hard-link-to-ini"}) fs::remove(name);
    if (c.iniHere) {
      std::ofstream("Nebulox.ini") << ini;
      fs::create_symlink("Nebulox.ini", "link-to-ini");
      // A hard link needs its target to exist already, so the ini is written first. It is a second
      // name for the same file, which no comparison of path names could reveal.
      fs::create_hard_link("Nebulox.ini", "hard-link-to-ini");
    }
    // The folder found joins the search path only when the current folder has no Nebulox.ini.
    // setenv copies the value, so the temporary path may die at the end of this statement.
    setenv("PATH", c.iniHere ? "" : (dir.Path() / "found").c_str(), 1);
    // --force lets a recording replace an ordinary existing file, but it must not lift this
    // refusal: both runs expect the same code and message.
    for (bool force : {false, true}) {
      std::vector<std::string> argv = {harness::Binary(), "--record", c.record};
      if (force) argv.push_back("--force");
      harness::Result r = harness::Exec(argv);
      EXPECT_EQ(r.Code(), 2);
      // The message repeats the path as typed, then names the file it leads to: "link-to-ini" is
      // reported as the game's own Nebulox.ini.
      EXPECT_EQ(r.err, "nebulox: cannot write the recording " + c.record +
                           ": that is the game's own " + c.own + "\n");
    }
    // In the other cases the ini was removed above, and there is no local content to compare.
    if (c.iniHere) {
      EXPECT_EQ(harness::ReadFile("Nebulox.ini"), ini);
    }
  }
  // In French too.
  harness::Result french =
      harness::Exec({harness::Binary(), "--lang", "fr", "--record", "Nebulox.doc"});
  EXPECT_EQ(french.err,
            "nebulox: impossible d'écrire l'enregistrement Nebulox.doc : c'est le fichier "
            "Nebulox.doc du jeu lui-même\n");
  EXPECT_EQ(harness::ReadFile("found/Nebulox.ini"), ini);
  EXPECT_EQ(harness::ReadFile("Nebulox.doc"), "help\n");
  EXPECT_EQ(harness::ReadFile("Nebulox.en.doc"), "help\n");
  // The journal rows name a file that did not exist, so a refusal must not create it either.
  EXPECT_FALSE(fs::exists("Nebulox.journal"));
}

// Started from a menu with no terminal, the game says so before it makes any folder, even a home
// folder that is missing.
TEST_F(ProgramOptions, ADesktopGameThatCannotStartInTheTerminalMakesNoFolder) {
  support::ScratchDir t;
  const std::string home = (t.Path() / "no-home").string();
  const char* oldHome = std::getenv("HOME");
  // The value is copied because the setenv below may invalidate the pointer getenv returned.
  // Afterwards the pointer serves only to tell whether HOME was set.
  const std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", home.c_str(), 1);
  // By the XDG convention this variable takes the place of the default under HOME, and a folder
  // made there would escape the check on home.
  unsetenv("XDG_DATA_HOME");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--desktop"}, {"--desktop", "--replay", home + "/game.rec"}}) {
    std::vector<std::string> argv = {harness::Binary()};
    argv.insert(argv.end(), args.begin(), args.end());
    harness::Result r = harness::Exec(argv);
    EXPECT_EQ(r.Code(), 2) << args.size();
    // The second row names a recording that does not exist, yet the line is still about the
    // terminal: that check comes first.
    EXPECT_EQ(r.err, "nebulox: standard input is not a terminal\n");
    EXPECT_FALSE(std::filesystem::exists(home)) << "made for " << args.back();
  }
  if (oldHome)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
}

TEST_F(ProgramOptions, HelpNamesEveryOption) {
  for (const char* lang : {"fr", "en"}) {
    std::string help = harness::Exec({harness::Binary(), "--lang", lang, "--help"}).out;
    for (const char* option :
         {"--help", "--version", "--window", "--desktop", "--record", "--replay", "--check",
          "--force", "--selftest-screen", "--lang", "NEBULOX_SEED"})
      EXPECT_NE(help.find(option), std::string::npos) << lang << " " << option;
  }
}

// The locale's variables as a case sets them, put back as they were after it.
class Locale {
 public:
  // Variables absent from the set are removed, not left alone, so a case never depends on the
  // locale of the machine running the tests.
  explicit Locale(const std::map<std::string, std::string>& set) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      // Only variables that had a value are stored; a missing entry tells the destructor to unset
      // the name again.
      if (const char* was = std::getenv(name)) saved_[name] = was;
      auto wanted = set.find(name);
      if (wanted == set.end())
        unsetenv(name);
      else
        setenv(name, wanted->second.c_str(), 1);
    }
  }
  ~Locale() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      auto was = saved_.find(name);
      if (was == saved_.end())
        unsetenv(name);
      else
        setenv(name, was->second.c_str(), 1);
    }
  }

 private:
  std::map<std::string, std::string> saved_;
};

TEST_F(ProgramOptions, ThelinesOfTheProgramSpeakTheLanguageChosen) {
  struct Case {
    std::map<std::string, std::string> locale;
    std::vector<std::string> args;
    std::string out;  // the start of standard output
    std::string err;  // the line on standard error
  };
  const std::string frenchUsage =
      "utilisation : nebulox [--help] [--version] [--lang fr|en] [--window [--font FICHIER]] "
      "[--desktop] [--resume | --new] "
      "[--record FICHIER [--force] | --replay FICHIER [--check]]\n";
  const std::string englishUsage =
      "usage: nebulox [--help] [--version] [--lang fr|en] [--window [--font FILE]] [--desktop] "
      "[--resume | --new] "
      "[--record FILE [--force] | --replay FILE [--check]]\n";
  // With no locale, or one in neither language such as de_DE, the program speaks French. LANGUAGE
  // is a list that goes before LANG: "de:en" passes over de and gives English despite fr_FR. A
  // valid --lang wins over the locale wherever it stands, even after --help, while the refusal of
  // "--lang de" is worded in the locale's language.
  const std::vector<Case> cases = {
      {{}, {"--help"}, frenchUsage + "Nebulox " NEBULOX_VERSION " : combat spatial", ""},
      {{{"LANG", "C.UTF-8"}}, {"--help"}, frenchUsage, ""},
      {{{"LANG", "en_US.UTF-8"}},
       {"--help"},
       englishUsage + "Nebulox " NEBULOX_VERSION ": turn-based",
       ""},
      {{{"LANGUAGE", "de:en"}, {"LANG", "fr_FR.UTF-8"}}, {"--help"}, englishUsage, ""},
      {{{"LANG", "en_US.UTF-8"}}, {"--lang", "fr", "--help"}, frenchUsage, ""},
      {{{"LANG", "fr_FR.UTF-8"}}, {"--help", "--lang", "en"}, englishUsage, ""},
      {{{"LANG", "de_DE.UTF-8"}},
       {"--bogus"},
       "",
       "nebulox: option inconnue '--bogus'; " + frenchUsage},
      {{{"LC_ALL", "en_GB.UTF-8"}},
       {"--bogus"},
       "",
       "nebulox: unknown option '--bogus'; " + englishUsage},
      {{{"LANG", "en_US"}}, {"--lang", "de"}, "", "nebulox: --lang takes fr|en; " + englishUsage},
      {{}, {"--lang"}, "", "nebulox: --lang prend fr|en; " + frenchUsage},
      {{}, {"--record"}, "", "nebulox: --record demande un FICHIER; " + frenchUsage},
      {{}, {"--force"}, "", "nebulox: --force va avec --record; " + frenchUsage},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {harness::Binary()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string shown;
    for (const auto& [name, value] : c.locale) shown += name + "=" + value + " ";
    for (const std::string& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    // It must outlive the Exec below, as the child reads the variables at its start. Leaving the
    // loop body restores them before the next row.
    Locale locale(c.locale);
    harness::Result r = harness::Exec(argv);
    EXPECT_EQ(r.Code(), c.err.empty() ? 0 : 2);
    EXPECT_TRUE(r.out.starts_with(c.out)) << r.out;
    EXPECT_EQ(r.err, c.err);
  }
  Locale french({});
  setenv("NEBULOX_SEED", "x", 1);
  // With no option and a good seed this run would complain about the terminal, so the seed is
  // checked before that.
  harness::Result r = harness::Exec({harness::Binary()});
  unsetenv("NEBULOX_SEED");
  EXPECT_EQ(r.err, "nebulox: NEBULOX_SEED doit \u00EAtre un nombre entier\n");
}

// The whole text must be a number: "12x" and "1 " start with digits but are refused for what
// follows them.
TEST_F(ProgramOptions, AReplaySeedMustBeAnInteger) {
  for (const char* seed : {"abc", "12x", "1 "}) {
    setenv("NEBULOX_SEED", seed, 1);
    harness::Result r = harness::Exec({harness::Binary()});
    // Cleared before the checks, so that the bad seed does not reach later runs.
    unsetenv("NEBULOX_SEED");
    EXPECT_EQ(r.Code(), 2) << seed;
    EXPECT_EQ(r.err, "nebulox: NEBULOX_SEED must be an integer\n") << seed;
  }
}

}  // namespace
