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
      {"LANGUAGE=de LC_ALL= LC_MESSAGES= LANG=C.UTF-8", "", "Bienvenue Commandant"},  // no catalogue
      {"LANGUAGE=en LC_ALL= LC_MESSAGES= LANG=C.UTF-8", "--lang fr", "Bienvenue Commandant"},
      {"LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8", "--lang en", "Welcome Commander"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.env) + " " + c.args);
    auto pane = std::make_unique<harness::TmuxPane>();
    pane->StartInLocale(std::string("--new ") + c.args, c.env);  // (the game killed before left a journal)
    EXPECT_TRUE(pane->WaitForText(c.title)) << pane->Text();
    pane->KillServer();
  }
}

}  // namespace
