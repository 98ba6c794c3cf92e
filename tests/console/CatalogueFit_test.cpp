// Every translation of every catalogue fits where its French text stands on screen, and none is
// left out; a failure names the catalogue and the entry.
#include <gtest/gtest.h>

#include <string>

#include "console/Catalogue.h"

namespace {

std::string Named(const catalogue::Catalogue& c, std::string_view room, std::string_view msgid) {
  return "po/" + std::string(c.code) + ".po: msgctxt \"" + std::string(room) + "\" msgid \"" +
         std::string(msgid) + "\"";
}

TEST(CatalogueFit, EveryEntryFitsItsRoom) {
  ASSERT_FALSE(catalogue::Catalogues().empty());
  for (const catalogue::Catalogue& c : catalogue::Catalogues()) {
    for (const catalogue::Entry& e : c.entries) {
      std::string_view why = catalogue::Misfit(catalogue::ReadRoom(e.room), e.translated);
      EXPECT_TRUE(why.empty()) << Named(c, e.room, catalogue::Outside(e.french)) << ": " << why
                               << ": \"" << catalogue::Outside(e.translated) << "\"";
    }
  }
}

TEST(CatalogueFit, NoEntryIsUntranslatedOrFuzzy) {
  for (const catalogue::Catalogue& c : catalogue::Catalogues())
    for (const catalogue::Unfinished& u : c.unfinished)
      ADD_FAILURE() << Named(c, u.room, u.msgid) << ": not translated, or fuzzy";
}

}  // namespace
