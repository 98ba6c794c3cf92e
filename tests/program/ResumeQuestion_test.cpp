// The question that offers an interrupted game: O/N in French, Y/N in English.
#include "program/ResumeQuestion.h"

#include <gtest/gtest.h>

#include <string>

#include "console/LanguageChoice.h"
#include "support/TestGame.h"

namespace {

TEST(ResumeQuestion, TakesTheLettersOfTheLanguage) {
  struct Case {
    const char* language;
    const char* typed;  // keys that are no answer, then the answer
    bool resumes;
    const char* question;
  };
  const Case cases[] = {
      {"fr", "yo", true, "Reprendre la partie interrompue ? (O/N)"},
      {"fr", "n", false, "Reprendre la partie interrompue ? (O/N)"},
      {"en", "oY", true, "Resume the interrupted game? (Y/N)"},
      {"en", "N", false, "Resume the interrupted game? (Y/N)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.typed);
    TestGame t;
    t.con.SetLanguage(*catalogue::LanguageNamed(c.language));
    t.script.Type(c.typed);
    EXPECT_EQ(AskToResume(t.con), c.resumes);
    EXPECT_EQ(t.Text(11), c.question);
  }
}

}  // namespace
