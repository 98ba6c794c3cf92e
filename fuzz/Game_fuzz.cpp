// Whole games on the script front-end: the seed, the command mode and every key come from the
// fuzz input; the game's invariants are checked at every command prompt.
//
// Input: one byte of options (bit 0: commands typed; bit 1: no KipickDur; bits 2-3: the message
// pause; bit 4: odd tuning values follow the seed), eight bytes of seed, the odd values if any,
// then the player's actions (see FuzzedPlayer::Feed).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "FuzzedPlayer.h"
#include "PrivateDirectory.h"
#include "config/Config.h"
#include "platform/files/DiskFiles.h"
#include "program/ProgramFlow.h"
#include "screens/Menu.h"

namespace {

// Each run ends when its keys run out; a run never gets more than this many.
constexpr std::size_t kMaxKeyEvents = 4000;
constexpr uint16_t kWaits[] = {0, 1, 50, 300};

// A player may write any number into Nebulox.ini; the game takes them as they come.
struct Tuning {
  uint16_t Settings::*word = nullptr;
  uint8_t Settings::*byte = nullptr;
};
constexpr Tuning kTunings[] = {
    {&Settings::DebutGame},
    {&Settings::FinGame},
    {&Settings::MaxEnergy},
    {&Settings::MaxTorpille},
    {nullptr, &Settings::DefaultBouclier},
    {&Settings::MaxKipickEnergy},
    {&Settings::MaxKipickBouclier},
    {&Settings::MaxKipickDurEnergy},
    {&Settings::MaxKipickDurBouclier},
    {&Settings::MaxKipickTorpille},
    {&Settings::Asteroide},
    {&Settings::Asteroide_ForceMaxi},
    {&Settings::Consommation_du_Mega_Shield},
    {nullptr, &Settings::CodeTorpille},
    {nullptr, &Settings::Code_Etoile},
};
constexpr uint16_t kOddValues[] = {0, 1, 2, 9, 10, 99, 100, 255, 256, 1000, 32767, 32768, 65535};

void SetOddTuning(Settings& s, FuzzInput& input) {
  for (int n = input.Byte() % 8; n > 0; --n) {
    const Tuning& t = kTunings[input.Byte() % std::size(kTunings)];
    uint8_t pick = input.Byte();
    uint16_t value =
        pick < std::size(kOddValues) * 16 ? kOddValues[pick % std::size(kOddValues)] : input.Word();
    if (t.word != nullptr) {
      s.*t.word = value;
    } else {
      s.*t.byte = static_cast<uint8_t>(value);
    }
  }
}

struct Totals {
  uint64_t runs = 0, games = 0, endScreens = 0, keyEvents = 0, promptChecks = 0;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
Totals& Counted() {
  static Totals totals;
  return totals;
}

void PrintTotals() {
  const Totals& t = Counted();
  if (t.runs == 0) return;
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t.start).count();
  std::fprintf(stderr,
               "Game_fuzz: %llu runs, %llu games, %llu end screens, %llu key events, %llu prompts "
               "checked in %.1f s (%.0f key events/s)\n",
               static_cast<unsigned long long>(t.runs), static_cast<unsigned long long>(t.games),
               static_cast<unsigned long long>(t.endScreens),
               static_cast<unsigned long long>(t.keyEvents),
               static_cast<unsigned long long>(t.promptChecks), seconds,
               seconds > 0 ? static_cast<double>(t.keyEvents) / seconds : 0.0);
}

// The menu of this build may not read keys yet; then a game in menu mode would spin at its
// prompt, and the player keeps to typed commands.
bool MenuReadsKeys() {
  ScriptFrontend script;
  DiskFiles disk{Owners::kKept};
  Console con{script, disk};
  GameState g{con};
  con.SetScreenMode(40);
  try {
    CommandMenu(g);
  } catch (const ScriptOutOfInput&) {
    return true;
  } catch (const ScriptExit&) {
    return true;
  }
  return false;
}

bool& TypedOnly() {
  static bool typedOnly = false;
  return typedOnly;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  AnchorArtifacts(argc, argv);
  PrivateDirectory();
  TypedOnly() = !MenuReadsKeys();
  if (TypedOnly()) std::fprintf(stderr, "Game_fuzz: the menu reads no keys; typed commands only\n");
  Counted();
  std::atexit(PrintTotals);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  InPrivateDirectory inside;
  FuzzInput input(data, size);
  const uint8_t options = input.Byte();
  const uint64_t seed = input.Word64();
  Settings odd;
  if (options & 0x10) SetOddTuning(odd, input);

  FuzzedPlayer player(input, kMaxKeyEvents);
  DiskFiles disk{Owners::kKept};
  Console con{player.Front(), disk};
  GameState g{con};
  g.fixedSeed = seed;
  player.Watch(g, TypedOnly());

  // The configuration the first game reads.
  g.settings = odd;
  g.settings.Commande_Affichage = options & 1;
  g.settings.Existe_Kipick_Dur = (options >> 1) & 1;
  g.settings.Wait = kWaits[(options >> 2) & 3];
  WriteConfig(g);

  try {
    RunProgram(g);
  } catch (const ScriptOutOfInput& e) {
    player.RanOut(e);  // the player has nothing more to say: the run is over
  } catch (const ScriptExit& e) {
    if (e.code != 0)
      player.Fail("the program ended with code " + std::to_string(e.code) + ": " + e.report);
  }
  Totals& t = Counted();
  ++t.runs;
  t.games += g.gamesStarted;
  t.endScreens += player.EndScreens();
  t.keyEvents += player.KeyEvents();
  t.promptChecks += player.PromptChecks();
  return 0;
}
