#include "config/Config.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigFile.h"
#include "console/Numbers.h"
#include "console/Text.h"

namespace {

constexpr std::string_view kConfigFile = "Nebulox.ini";
// Three header lines, 25 numbers, 2 flags and 9 drawings of 17 lines: 3 + 25 + 2 + 153 = 183.
// Reading stops there, so text added below is lost at the rewrite.
constexpr std::size_t kConfigLines = 183;
constexpr std::size_t kFirstNumberLine = 4;
constexpr std::size_t kFirstFlagLine = 29;
constexpr std::size_t kFirstDrawingLine = 31;
constexpr std::size_t kSectionLines = 17;  // a title and 16 rows
constexpr std::size_t kRowCells = 8;

constexpr std::string_view kHeader[] = {
    "             * * * * Fichier Init de Nebulox * * * *"_cp,
    "                  * * * * Have a good Joy * * * *"_cp,
    "   Pour changer les dessins, il faut des codes>220 pour être pris en compte"_cp};

// Lines 4 to 28, one number each; a real is kept in the file as thousandths.
struct NumberLine {
  // An entry sets exactly one of the three member pointers. StoreNumber and WrittenNumber test
  // word, then byte, and take the real for granted, so an entry with none would go through a null
  // member pointer.
  std::string_view key;
  uint16_t Settings::*word = nullptr;
  uint8_t Settings::*byte = nullptr;
  double Settings::*thousandths = nullptr;
};
constexpr NumberLine Word(std::string_view key, uint16_t Settings::*m) {
  return {key, m};
}
constexpr NumberLine Byte(std::string_view key, uint8_t Settings::*m) {
  return {key, nullptr, m};
}
constexpr NumberLine Real(std::string_view key, double Settings::*m) {
  return {key, nullptr, nullptr, m};
}

constexpr NumberLine kNumberLines[] = {
    Word("DebutGame=", &Settings::DebutGame),
    Word("FinGame=", &Settings::FinGame),
    Word("Wait=", &Settings::Wait),
    Real("Regenerate=", &Settings::Regenerate),
    Real("GainDuration=", &Settings::GainDuration),
    Word("MaxEnergy=", &Settings::MaxEnergy),
    Word("MaxTorpille=", &Settings::MaxTorpille),
    Byte("DefaultBouclier=", &Settings::DefaultBouclier),
    Word("MaxKipickEnergy=", &Settings::MaxKipickEnergy),
    Word("MaxKipickBouclier=", &Settings::MaxKipickBouclier),
    Word("MaxKipickDurEnergy=", &Settings::MaxKipickDurEnergy),
    Word("MaxKipickDurBouclier=", &Settings::MaxKipickDurBouclier),
    Word("MaxKipickTorpille=", &Settings::MaxKipickTorpille),
    Byte("CodeTorpille=", &Settings::CodeTorpille),
    Byte("Code_Etoile=", &Settings::Code_Etoile),
    Byte("Code_Base=", &Settings::Code_Base),
    Byte("Code_Kipick=", &Settings::Code_Kipick),
    Byte("Code_KipickDur=", &Settings::Code_KipickDur),
    Byte("Code_Endurci=", &Settings::Code_Endurci),
    Byte("Code_EndurciProtection=", &Settings::Code_EndurciProtection),
    Byte("Code_Explosion=", &Settings::Code_Explosion),
    Byte("Code_Bombe=", &Settings::Code_Bombe),
    Word("Asteroide=", &Settings::Asteroide),
    Word("Asteroide_ForceMaxi=", &Settings::Asteroide_ForceMaxi),
    Word("Consommation_du_Méga_Shield="_cp, &Settings::Consommation_du_Mega_Shield),
};
static_assert(kFirstNumberLine + std::size(kNumberLines) == kFirstFlagLine);

// Lines 29 and 30: a flag written as one of two words; only the first word, exactly, sets it.
struct FlagLine {
  std::string_view key;
  uint8_t Settings::*flag;
  std::string_view whenSet;
  std::string_view whenClear;
};
// The word that stores 1 comes first, which for the second flag is "Off": 1 there means no
// KipickDur.
constexpr FlagLine kFlagLines[] = {
    {"Commande_Affichage=", &Settings::Commande_Affichage, "ByReadNew", "ByMenu"},
    {"Existe_Kipick_Dur=", &Settings::Existe_Kipick_Dur, "Off", "On"},
};
static_assert(kFirstFlagLine + std::size(kFlagLines) == kFirstDrawingLine);

// In the order of the Drawings.
constexpr std::string_view kDrawingTitles[] = {"Dessin d'une Torpille"_cp,
                                               "Dessin d'une Etoile"_cp,
                                               "Dessin d'une Base"_cp,
                                               "Dessin d'un Kipick"_cp,
                                               "Dessin d'un KipickDur"_cp,
                                               "Dessin de l'Endurci"_cp,
                                               "Dessin de l'Endurci en MégaShield"_cp,
                                               "Dessin d'une explosion"_cp,
                                               "Dessin d'une Bombe nucléaire"_cp};
static_assert(kFirstDrawingLine + std::size(kDrawingTitles) * kSectionLines - 1 == kConfigLines);
constexpr std::string_view kRowEnd = "│"_cp;

// A line without "=" is all value, so a bare "300" reads like "Wait=300".
std::string_view ValueText(std::string_view line) {
  std::size_t eq = line.find('=');
  return eq == std::string_view::npos ? line : line.substr(eq + 1);
}

// Text that gives no integer counts as 0, not as the value in force.
int64_t NumberValue(std::string_view text) {
  return IntegerValue(text).value_or(0);
}

// Line n (from 1) when the file reaches it; nullptr past its end, so the value in force stays.
const std::string* LineAt(const std::vector<std::string>& lines, std::size_t n) {
  return n <= lines.size() ? &lines[n - 1] : nullptr;
}

void StoreNumber(Settings& s, const NumberLine& n, uint16_t value) {
  if (n.word != nullptr) {
    s.*n.word = value;
  } else if (n.byte != nullptr) {
    s.*n.byte = value;  // the low 8 bits
  } else {
    s.*n.thousandths = value / 1000.0;
  }
}

uint16_t WrittenNumber(const Settings& s, const NumberLine& n) {
  if (n.word != nullptr) return s.*n.word;
  if (n.byte != nullptr) return s.*n.byte;
  // Rounding keeps rewrites from wearing a value down: 1005 is read as 1.005, whose product with
  // 1000 falls just under 1005 in binary, so cutting it would write 1004.
  return static_cast<uint16_t>(std::llround(s.*n.thousandths * 1000));  // halves away from zero
}

void ReadSettings(Settings& s, const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < std::size(kNumberLines); ++i)
    if (const std::string* line = LineAt(lines, kFirstNumberLine + i))
      StoreNumber(s, kNumberLines[i], ParseValue(*line));
  // Nothing here clears a flag: with any other word it keeps the value it had before the read.
  for (std::size_t i = 0; i < std::size(kFlagLines); ++i)
    if (const std::string* line = LineAt(lines, kFirstFlagLine + i))
      if (ValueText(*line) == kFlagLines[i].whenSet) s.*kFlagLines[i].flag = 1;
}

// The first 8 characters of a row line. A row line of at most 8 characters ends with the "│"
// that the rewrite put after its row: that mark is not part of the picture (kept, each rewrite
// would add one more).
std::string DrawingRow(const std::string& line) {
  std::string_view row(line);
  // A row of five cells comes back as six characters and loses its mark here; a full row comes
  // back as nine, and the cut to 8 drops the mark.
  if (row.size() <= kRowCells && row.ends_with(kRowEnd)) row.remove_suffix(kRowEnd.size());
  return std::string(row.substr(0, kRowCells));
}

void ReadDrawings(Drawings& drawings, const std::vector<std::string>& lines) {
  for (std::size_t d = 0; d < drawings.size(); ++d) {
    std::size_t firstRow = kFirstDrawingLine + d * kSectionLines + 1;
    for (std::size_t r = 0; r < drawings[d].size(); ++r)
      if (const std::string* line = LineAt(lines, firstRow + r)) drawings[d][r] = DrawingRow(*line);
  }
}

std::string ConfigText(const Settings& settings, const Drawings& drawings) {
  std::string out;
  auto put = [&out](std::string_view text, std::string_view more = {}) {
    out += text;
    out += more;
    out += "\r\n";
  };
  for (std::string_view line : kHeader) put(line);
  for (const NumberLine& n : kNumberLines) put(n.key, std::to_string(WrittenNumber(settings, n)));
  for (const FlagLine& f : kFlagLines) put(f.key, settings.*f.flag == 1 ? f.whenSet : f.whenClear);
  for (std::size_t d = 0; d < drawings.size(); ++d) {
    put(kDrawingTitles[d]);
    for (const std::string& row : drawings[d]) put(row, kRowEnd);
  }
  return out;
}

// What the file holds now over the settings and drawings given, when there is one.
void ReadFile(GameState& g, Settings& settings, Drawings& drawings) {
  std::optional<std::string> path = FindConfig(g.con.FileSystem());
  if (!path) return;
  std::vector<std::string> lines = ReadConfigLines(g, *path, kConfigLines);
  ReadSettings(settings, lines);
  ReadDrawings(drawings, lines);
}

}  // namespace

void SetDefaultSettings(GameState& g) {
  g.settings = Settings{};
}

std::optional<std::string> FindConfig(Files& files) {
  return FindConfigFile(files, kConfigFile);
}

void ReadConfig(GameState& g) {
  ReadFile(g, g.settings, g.drawings);
  WriteConfig(g);
}

void WriteConfig(GameState& g) {
  ReplaceConfigFile(g, std::string(kConfigFile), ConfigText(g.settings, g.drawings));
}

void WriteSetup(GameState& g) {
  // Read again: another game in this folder, or the player, may have changed the file since
  // this game read it, and those changes stay.
  Settings settings = g.settings;
  Drawings drawings = g.drawings;
  ReadFile(g, settings, drawings);
  settings.Wait = g.settings.Wait;
  settings.Commande_Affichage = g.settings.Commande_Affichage;
  settings.Existe_Kipick_Dur = g.settings.Existe_Kipick_Dur;
  ReplaceConfigFile(g, std::string(kConfigFile), ConfigText(settings, drawings));
}

// Too large a number wraps: "70000" is 7 and "0000", 70000 in all, and is returned as 4464.
uint16_t ParseValue(std::string_view line) {
  std::string_view v = ValueText(line);
  // Five characters: the first alone counts the ten thousands (35241 is 3 and 5241).
  int64_t n = v.size() == 5 ? NumberValue(v.substr(0, 1)) * 10000 + NumberValue(v.substr(1))
                            : NumberValue(v);
  uint16_t value = n;  // modulo 65536
  return value;
}
