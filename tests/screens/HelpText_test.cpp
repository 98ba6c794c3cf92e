// The help texts shipped with the game, as the viewer shows them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/LanguageChoice.h"
#include "console/ScanCodes.h"
#include "screens/Help.h"
#include "support/ScratchDir.h"
#include "support/TestGame.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(NEBULOX_SOURCE_DIR) / "data";

struct Shipped {
  const char* language;
  const char* title;  // its third line
  // What the legend says of each glyph of the sector view, in the order of kGlyphs below.
  std::vector<const char*> legend;
};

const Shipped kShipped[] = {
    {"fr",
     "Aide du Commandant de l'Endurci",
     {"l'Endurci", "l'Endurci sous MégaShield", "un Kipick", "un KipickDur", "une base",
      "une étoile", "l'Atomic Bombe", "le Life Consume"}},
    {"en",
     "The Endurci Commander's Help",
     {"the Endurci", "the Endurci under MegaShield", "a Kipick", "a KipickDur", "a base", "a star",
      "the Atomic Bomb", "the Life Consume"}},
};

// Every glyph the sector view draws with the default settings has its line in the legend: the
// glyph, two blanks, what it stands for; and the game of each language shows its own text.
TEST(ShippedHelpText, ItsLegendNamesEveryGlyphOfTheSectorView) {
  for (const Shipped& text : kShipped) {
    SCOPED_TRACE(text.language);
    support::ScratchDir dir{{.current = true}};
    catalogue::Language language = *catalogue::LanguageNamed(text.language);
    std::filesystem::copy_file(kData / HelpFileName(language), HelpFileName(language));
    TestGame t;
    t.con.SetLanguage(language);
    std::string shown;
    t.front.onPresent = [&](const Screen& s) {
      for (int r = 1; r <= Screen::kRows; ++r) shown += s.RowText(r) + "\n";
    };
    for (int i = 0; i < 10; ++i) t.script.Tap(scan::kPgDn);
    EXPECT_THROW(HelpCommand(t.g), ScriptOutOfInput);
    EXPECT_NE(shown.find(text.title), std::string::npos);
    const Settings& s = t.g.settings;
    const uint8_t glyphs[] = {s.Code_Endurci, s.Code_EndurciProtection,
                              s.Code_Kipick,  s.Code_KipickDur,
                              s.Code_Base,    s.Code_Etoile,
                              s.Code_Bombe,   207};
    ASSERT_EQ(text.legend.size(), std::size(glyphs));
    for (std::size_t i = 0; i < text.legend.size(); ++i) {
      const std::string line =
          " " + cp437::ToUtf8(std::string(1, static_cast<char>(glyphs[i]))) + "  " + text.legend[i];
      EXPECT_NE(shown.find(line), std::string::npos) << "no legend line \"" << line << "\"";
    }
  }
}

// Each line is left of the scroll bar in column 79 and has only glyphs the screen has; the whole
// text is read, since the viewer stops at 500 lines.
TEST(ShippedHelpText, EveryLineFitsTheViewer) {
  for (const Shipped& text : kShipped) {
    const std::string name = HelpFileName(*catalogue::LanguageNamed(text.language));
    std::ifstream in(kData / name, std::ios::binary);
    ASSERT_TRUE(in) << name;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      SCOPED_TRACE(name + ":" + std::to_string(number));
      EXPECT_EQ(line.find_first_of("\t\r"), std::string::npos) << "a tab or a carriage return";
      const std::string glyphs = cp437::FromUtf8(line);
      EXPECT_EQ(cp437::ToUtf8(glyphs), line) << "a character the screen does not have";
      EXPECT_LE(glyphs.size(), 78u) << line;
    }
    EXPECT_LE(number, 500) << name;
  }
}

}  // namespace
