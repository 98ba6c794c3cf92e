// The help text shipped with the game, as the viewer shows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestGame.h"
#include "console/ScanCodes.h"
#include "screens/Help.h"
#include "support/ScratchDir.h"

namespace {

// Every glyph the sector view draws with the default settings has its line in the legend: the
// glyph, two blanks, what it stands for.
TEST(ShippedHelpText, ItsLegendNamesEveryGlyphOfTheSectorView) {
  support::ScratchDir dir{{.current = true}};
  std::filesystem::copy_file(std::filesystem::path(NEBULOX_SOURCE_DIR) / "data/Nebulox.doc", "Nebulox.doc");
  TestGame t;
  std::string shown;
  t.front.onPresent = [&](const Screen& s) {
    for (int r = 1; r <= Screen::kRows; ++r) shown += s.RowText(r) + "\n";
  };
  for (int i = 0; i < 10; ++i) t.script.Tap(scan::kPgDn);
  EXPECT_THROW(HelpCommand(t.g), ScriptOutOfInput);
  const Settings& s = t.g.settings;
  struct Entry {
    uint8_t glyph;
    const char* meaning;
  };
  const Entry legend[] = {
      {s.Code_Endurci, "l'Endurci"},         {s.Code_EndurciProtection, "l'Endurci sous MégaShield"},
      {s.Code_Kipick, "un Kipick"},          {s.Code_KipickDur, "un KipickDur"},
      {s.Code_Base, "une base"},             {s.Code_Etoile, "une étoile"},
      {s.Code_Bombe, "l'Atomic Bombe"},      {207, "le Life Consume"},
  };
  for (const Entry& e : legend) {
    const std::string line = " " + cp437::ToUtf8(std::string(1, static_cast<char>(e.glyph))) + "  " + e.meaning;
    EXPECT_NE(shown.find(line), std::string::npos) << "no legend line \"" << line << "\"";
  }
}

}  // namespace
