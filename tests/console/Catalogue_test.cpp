// The translation catalogues: rooms, look-ups, placeholders, and the choice of language.
#include "console/Catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "console/LanguageChoice.h"
#include "console/Text.h"

namespace {

using catalogue::Catalogue;
using catalogue::Entry;
using catalogue::Language;

TEST(Catalogue, ARoomTakesTheTextsThatFitIt) {
  struct Case {
    const char* room;
    std::string_view text;
    bool fits;
  };
  const Case cases[] = {
      {"col 7", "Détruit"_cp, true},  // é is one column
      {"col 6", "Détruit"_cp, false},
      {"col 40 centred", std::string_view("x").substr(0, 0), true},
      {"col =5", "Laser", true},
      {"col =5", "Lase", false},
      {"col 9", "a\nb", false},           // one line only
      {"lines 2x3", "abc\ndef\n", true},  // a final line end starts no line
      {"lines 2x3", "abc\ndef\ng", false},
      {"lines 2x3", "abcd", false},
      {"lines 4", "abcd\nabcd\nabcd\nabcd\nabcd", true},
      {"col 13 %=4", "Dans %s ans", true},  // 9 columns and a placeholder of 4
      {"col 12 %=4", "Dans %1$s ans", false},
      {"col 13 %=4", "Dans %1$s ans", true},
      {"col 15 %=1,5", "(%s-%s) %s", true},  // 4 + 1 + 5 + 5: the last width counts on
      {"col 14 %=1,5", "(%s-%s) %s", false},
      {"col 3 %=5,1", "%2$s-%2$s", true},  // a numbered placeholder has its own width
      {"col 4 %=5,1", "%1$s", false},
      {"col 4", "100%", true},  // a lone % is a character
      {"col 3", "1%%", true},
      {"free", "any length at all, on\nany lines", true},
      {"col", "x", false},  // rooms the game does not know
      {"columns 3", "x", false},
      {"col 3 %=", "x", false},
      {"col 3 %=1,", "x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + " / " + std::string(c.text));
    EXPECT_EQ(catalogue::Misfit(catalogue::ReadRoom(c.room), c.text).empty(), c.fits);
  }
}

TEST(Catalogue, SaysTheEntryOfTheTextInItsRoomElseTheFrench) {
  static constexpr auto kEntries = catalogue::Sorted(std::array<Entry, 3>{{
      {"col 7", "Détruit"_cp, "Wrecked"},
      {"col 12", "Détruit"_cp, "Destroyed"},
      {"free", "Moteur"_cp, "Engine"},
  }});
  const Catalogue xx{"xx", kEntries, {}};
  EXPECT_EQ(catalogue::Say(&xx, Tr("col 7", "Détruit"_cp)), "Wrecked");
  EXPECT_EQ(catalogue::Say(&xx, Tr("col 12", "Détruit"_cp)), "Destroyed");
  EXPECT_EQ(catalogue::Say(&xx, Tr("free", "Moteur"_cp)), "Engine");
  EXPECT_EQ(catalogue::Say(&xx, Tr("col 9", "Moteur"_cp)), "Moteur"_cp);  // no entry for that room
  EXPECT_EQ(catalogue::Say(&xx, Tr("free", "Radar"_cp)), "Radar");
  EXPECT_EQ(catalogue::Say(nullptr, Tr("col 7", "Détruit"_cp)), "Détruit"_cp);
  EXPECT_EQ(catalogue::Code(&xx), "xx");
  EXPECT_EQ(catalogue::Code(nullptr), "fr");
}

TEST(Catalogue, FillPutsTheValuesWhereThePatternSays) {
  struct Case {
    const char* pattern;
    std::string filled;
  };
  const Case cases[] = {
      {"%s a %s", "un a deux"}, {"%2$s, %1$s", "deux, un"},  // a translation may reorder
      {"100%% %s", "100% un"},  {"%s %s %s", "un deux %s"},  // a value too many is left as written
      {"%d %", "%d %"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(catalogue::Fill(c.pattern, {"un", "deux"}), c.filled) << c.pattern;
}

TEST(Catalogue, PiecesAreTheTextBetweenThePlaceholdersAndTheValueEachTakes) {
  using catalogue::Piece;
  auto shown = [](std::string_view pattern) {
    std::string out;
    for (const Piece& p : catalogue::Pieces(pattern, 2))
      out += p.value == Piece::kText ? "[" + p.text + "]" : "<" + std::to_string(p.value) + ">";
    return out;
  };
  EXPECT_EQ(shown("a %s b %s"), "[a ]<0>[ b ]<1>[]");
  EXPECT_EQ(shown("%2$s-%1$s!"), "[]<1>[-]<0>[!]");
  EXPECT_EQ(shown("50%% %s %s %s"), "[50% ]<0>[ ]<1>[ %s]");  // no third value: text
}

TEST(Catalogue, OutsideTheScreenATextIsUtf8WithItsLineEnds) {
  EXPECT_EQ(catalogue::Outside(std::string("Dégâts\n"_cp) + '\x01'), "Dégâts\n☺");
}

TEST(LanguageChoice, FollowsTheEnvironmentAsGettextReadsIt) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* language;
  };
  const Case cases[] = {
      {{}, "fr"},
      {{{"LANG", "en_US.UTF-8"}}, "en"},
      {{{"LANG", "en"}}, "en"},
      {{{"LANG", "en_GB@euro"}}, "en"},
      {{{"LANG", "fr_FR.UTF-8"}}, "fr"},
      {{{"LANG", "C.UTF-8"}}, "fr"},
      {{{"LANG", "C"}}, "fr"},
      {{{"LANG", "POSIX"}}, "fr"},
      {{{"LANG", "de_DE.UTF-8"}}, "fr"},  // no catalogue: the source language
      {{{"LANG", "english"}}, "fr"},
      {{{"LANG", ""}}, "fr"},
      {{{"LC_MESSAGES", "en_US"}, {"LANG", "fr_FR"}}, "en"},
      {{{"LC_ALL", "fr_FR"}, {"LC_MESSAGES", "en_US"}}, "fr"},
      {{{"LC_ALL", "de_DE"}, {"LANG", "en_US"}}, "fr"},    // the first locale set is the locale
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "en_US"}}, "en"},  // an empty one is not set
      {{{"LANGUAGE", "de:en"}, {"LANG", "fr_FR"}}, "en"},  // the first of the list with a catalogue
      {{{"LANGUAGE", "en:fr"}}, "en"},
      {{{"LANGUAGE", "fr:en"}}, "fr"},
      {{{"LANGUAGE", "de::it"}, {"LANG", "en_US"}}, "en"},  // none in the list: the locale
      {{{"LANGUAGE", "de"}}, "fr"},
      {{{"LANGUAGE", "en_AU"}, {"LC_ALL", "fr_FR"}}, "en"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& [name, value] : c.env) shown += name + "=" + value + " ";
    SCOPED_TRACE(shown);
    Language chosen = catalogue::LanguageOfEnvironment([&](const char* name) -> const char* {
      auto found = c.env.find(name);
      return found == c.env.end() ? nullptr : found->second.c_str();
    });
    EXPECT_EQ(catalogue::Code(chosen), c.language);
  }
}

TEST(LanguageChoice, TheOptionTakesALanguageOfTheGameOrNothing) {
  EXPECT_EQ(catalogue::LanguageNamed("fr"), Language{nullptr});
  ASSERT_TRUE(catalogue::LanguageNamed("en"));
  EXPECT_EQ(catalogue::Code(*catalogue::LanguageNamed("en")), "en");
  EXPECT_FALSE(catalogue::LanguageNamed("de"));
  EXPECT_FALSE(catalogue::LanguageNamed(""));
  EXPECT_EQ(catalogue::LanguageCodes(), "fr|en");
}

}  // namespace
