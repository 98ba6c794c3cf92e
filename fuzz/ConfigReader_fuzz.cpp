// Arbitrary bytes as Nebulox.ini: the reader never fails on them, and the file it writes back
// reads to the same Settings.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include "PrivateDirectory.h"
#include "config/Config.h"
#include "console/Console.h"
#include "core/GameState.h"
#include "platform/files/DiskFiles.h"
#include "platform/script/ScriptFrontend.h"
#include "screens/Drawings.h"

namespace {

constexpr const char* kConfigFile = "Nebulox.ini";
constexpr std::size_t kConfigLines = 183;

auto Fields(const Settings& s) {
  return std::tuple(s.DebutGame, s.FinGame, s.Wait, s.Regenerate, s.GainDuration, s.MaxEnergy,
                    s.MaxTorpille, s.DefaultBouclier, s.MaxKipickEnergy, s.MaxKipickBouclier,
                    s.MaxKipickDurEnergy, s.MaxKipickDurBouclier, s.MaxKipickTorpille,
                    s.CodeTorpille, s.Code_Etoile, s.Code_Base, s.Code_Kipick, s.Code_KipickDur,
                    s.Code_Endurci, s.Code_EndurciProtection, s.Code_Explosion, s.Code_Bombe,
                    s.Asteroide, s.Asteroide_ForceMaxi, s.Consommation_du_Mega_Shield,
                    s.Commande_Affichage, s.Existe_Kipick_Dur);
}

[[noreturn]] void Fail(const std::string& what) {
  PrivateDirectory().Leave();
  std::fprintf(stderr, "\nNebulox config invariant failed: %s\n", what.c_str());
  std::abort();
}

std::string Slurp(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Put(const char* path, const uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) Fail("cannot write the input file");
}

// A new game's reading of the file in place; an I/O error report is a failure here, since the
// file is always a readable regular file.
void ReadAsNewGame(GameState& g) {
  try {
    SetDefaultSettings(g);
    ReadConfig(g);
  } catch (const ScriptExit& e) {
    Fail("the reader ended the program (" + std::to_string(e.code) + "): " + e.report);
  }
}

// The rewrite is the whole file: 183 lines, each ended by CR LF.
void CheckRewrite(const std::string& bytes) {
  std::size_t lines = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
      Fail("a line feed without its carriage return");
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
      Fail("a lone carriage return");
    if (bytes[i] == '\n') ++lines;
  }
  if (lines != kConfigLines || bytes.empty() || bytes.back() != '\n')
    Fail("the rewrite holds " + std::to_string(lines) + " lines");
}

// A row read back is the row written: the rewrite is stable, rows hold at most eight cells.
void CheckDrawings(const Drawings& before, const Drawings& after) {
  for (std::size_t d = 0; d < before.size(); ++d)
    for (std::size_t r = 0; r < before[d].size(); ++r) {
      const std::string& a = before[d][r];
      const std::string& b = after[d][r];
      if (a.size() > 8 || b != a)
        Fail("drawing " + std::to_string(d) + " row " + std::to_string(r + 1) + " read back as '" +
             b + "' from '" + a + "'");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  AnchorArtifacts(argc, argv);
  PrivateDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  InPrivateDirectory inside;
  ScriptFrontend script;
  DiskFiles disk{Owners::kKept};
  Console con{script, disk};
  GameState g{con};
  con.SetScreenMode(40);

  Put(kConfigFile, data, size);
  ReadAsNewGame(g);
  const std::string rewrite = Slurp(kConfigFile);
  CheckRewrite(rewrite);
  const Settings first = g.settings;
  const Drawings firstDrawings = g.drawings;
  ApplyDrawings(g);  // whatever the file drew, the glyphs come from it without fault

  ReadAsNewGame(g);
  if (Fields(g.settings) != Fields(first)) Fail("the rewrite reads back to other settings");
  CheckDrawings(firstDrawings, g.drawings);
  std::remove(kConfigFile);
  return 0;
}
