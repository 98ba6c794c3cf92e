// In a real terminal the game speaks the language the locale chooses, or --lang's.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/ProgramTest.h"
#include "support/TerminalHarness.h"

namespace {

using LanguageInTerminal = harness::TmuxTest;

TEST_F(LanguageInTerminal, TheBriefingSpeaksTheLanguageOfTheLocale) {
  struct Case {
    const char* env;  // every variable of the locale, set or emptied
    const char* args;
    const char* title;
  };
  const Case cases[] = {
      {"LANGUAGE= LC_ALL= LC_MESSAGES=en_US.UTF-8 LANG=C.UTF-8", "", "Welcome Commander"},
      {"LANGUAGE=de:en LC_ALL= LC_MESSAGES= LANG=C.UTF-8", "", "Welcome Commander"},
      {"LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8", "", "Bienvenue Commandant"},
      {"LANGUAGE= LC_ALL= LC_MESSAGES=fr_FR.UTF-8 LANG=C.UTF-8", "", "Bienvenue Commandant"},
      {"LANGUAGE=de LC_ALL= LC_MESSAGES= LANG=C.UTF-8", "",
       "Bienvenue Commandant"},  // no catalogue
      {"LANGUAGE=en LC_ALL= LC_MESSAGES= LANG=C.UTF-8", "--lang fr", "Bienvenue Commandant"},
      {"LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8", "--lang en", "Welcome Commander"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.env) + " " + c.args);
    auto pane = std::make_unique<harness::TmuxPane>();
    pane->StartInLocale(std::string("--new ") + c.args,
                        c.env);  // (the game killed before left a journal)
    EXPECT_TRUE(pane->WaitForText(c.title)) << pane->Text();
    pane->KillServer();
  }
}

// The help viewer of an English game shows the English help text installed with the game.
TEST_F(LanguageInTerminal, TheHelpViewerShowsTheHelpTextOfTheLanguage) {
  if (!NEBULOX_SOURCE_DATA) GTEST_SKIP() << "a build for packaging: no help text installed yet";
  struct Case {
    const char* env;
    const char* title;
  };
  for (const Case& c :
       {Case{"LANGUAGE= LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8", "The Endurci Commander's Help"},
        Case{"LANGUAGE= LC_ALL= LC_MESSAGES= LANG=fr_FR.UTF-8",
             "Aide du Commandant de l'Endurci"}}) {
    SCOPED_TRACE(c.env);
    auto pane = std::make_unique<harness::TmuxPane>();
    pane->StartInLocale("--new", c.env);
    ASSERT_TRUE(pane->WaitForText("(Max=255)")) << pane->Text();
    pane->Line("3");
    pane->Line("2");
    ASSERT_TRUE(pane->WaitForText("C o n f i g")) << pane->Text();
    // The menu's last column, its third item.
    pane->Keys({"Left", "Down", "Down", "Down", "Enter"});
    EXPECT_TRUE(pane->WaitForText(c.title)) << pane->Text();
    pane->KillServer();
  }
}

}  // namespace
