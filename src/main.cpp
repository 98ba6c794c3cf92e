// The program: reads the options, builds the front-end and runs the game on it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "platform/terminal/ScreenSelfTest.h"
#include "platform/terminal/TerminalFrontend.h"
#include "program/DesktopFolder.h"
#include "program/ProgramFlow.h"
#include "program/ReplaySeed.h"
#ifdef NEBULOX_HAVE_WINDOW
#include "platform/loader/WindowLoader.h"
#endif

namespace {

constexpr const char* kVersion = NEBULOX_VERSION;
constexpr const char* kUsage = "usage: nebulox [--help] [--version] [--window [--font FILE]] [--desktop]";

void PrintHelp() {
  std::printf(
      "%s\n"
      "Nebulox %s: turn-based space combat in a text console.\n"
      "\n"
      "With no option the game plays in the terminal it is started from (UTF-8, 80 x 25 or more).\n"
#ifdef NEBULOX_HAVE_WINDOW
      "  --window            play in a window instead (8 x 16 code page 437 font from the\n"
      "                      unifont or console-data package)\n"
      "  --font FILE         with --window: the font to use (PSF 1 or 2, possibly .gz, or .hex)\n"
#else
      "  --window            play in a window instead (not in this build)\n"
#endif
      "  --desktop           as started from the desktop's menu: play in the folder\n"
      "                      ${XDG_DATA_HOME:-~/.local/share}/nebulox (made if missing)\n"
      "                      instead of the current directory\n"
      "  --help              show this help and exit\n"
      "  --version           show the version and exit\n"
      "  --selftest-screen   diagnostic: draw a test screen of every colour and glyph, then\n"
      "                      list the keys pressed (Escape ends it)\n"
      "\n"
      "Environment: NEBULOX_SEED=<integer> replays the same games; PATH is searched for\n"
      "Nebulox.ini.\n",
      kUsage, kVersion);
}

// The replay seed, when NEBULOX_SEED holds an integer. Anything else set there is an error: a
// replay must not silently become a fresh game.
std::optional<uint64_t> SeedFromEnvironment(bool& bad) {
  const char* text = std::getenv("NEBULOX_SEED");
  bad = false;
  if (text == nullptr || *text == '\0') return std::nullopt;
  std::optional<uint64_t> seed = ReplaySeed(text);
  bad = !seed;
  return seed;
}

}  // namespace

int main(int argc, char** argv) {
  bool window = false, selfTest = false, desktop = false;
  std::string font;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg(argv[i]);
    if (arg == "--help") {
      PrintHelp();
      return 0;
    }
    if (arg == "--version") {
      std::printf("nebulox %s\n", kVersion);
      return 0;
    }
    if (arg == "--window") {
      window = true;
    } else if (arg == "--font") {
      if (i + 1 == argc) {
        std::fprintf(stderr, "nebulox: --font needs a FILE; %s\n", kUsage);
        return 2;
      }
      font = argv[++i];
    } else if (arg == "--desktop") {
      desktop = true;
    } else if (arg == "--selftest-screen") {
      selfTest = true;
    } else {
      std::fprintf(stderr, "nebulox: unknown option '%s'; %s\n", argv[i], kUsage);
      return 2;
    }
  }
  bool badSeed = false;
  std::optional<uint64_t> seed = SeedFromEnvironment(badSeed);
  if (badSeed) {
    std::fprintf(stderr, "nebulox: NEBULOX_SEED must be an integer\n");
    return 2;
  }
  if (!font.empty() && !window) {
    std::fprintf(stderr, "nebulox: --font goes with --window; %s\n", kUsage);
    return 2;
  }
  if (desktop) {
    // A font named relative to where the game was started from, not to its own folder.
    if (!font.empty()) font = std::filesystem::absolute(font).string();
    std::string error;
    if (int code = EnterDesktopFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), error)) {
      std::fprintf(stderr, "nebulox: %s\n", error.c_str());
      return code;
    }
  }
  if (window) {
#ifdef NEBULOX_HAVE_WINDOW
    std::optional<LoadedWindow> loaded = LoadWindow(WindowModulePlaces(), font, kVersion);
    if (!loaded) return 2;
    Console con(*loaded->window);
    con.SetDefaultFont(loaded->font);
    PlayGames(con, seed);
#else
    std::fprintf(stderr, "nebulox: this build has no window front-end; play without --window\n");
    return 2;
#endif
  }

  std::string error;
  auto frontend = TerminalFrontend::Open(error);
  if (!frontend) {
    std::fprintf(stderr, "nebulox: %s\n", error.c_str());
    return 2;
  }
  Console con(*frontend);
  if (selfTest) RunScreenSelfTest(con, *frontend);
  PlayGames(con, seed);
}
