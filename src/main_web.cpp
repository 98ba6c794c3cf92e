// The program in a web page: the seed from the page's address, the web front-end with the glyphs
// built in, the game on it. Built by scripts/web with emscripten, never by the native build.
#include <cstdint>
#include <optional>
#include <string_view>

#include "config/ConfigFile.h"
#include "console/Console.h"
#include "platform/files/DiskFiles.h"
#include "platform/web/WebFont.h"
#include "platform/web/WebFrontend.h"
#include "program/ProgramFlow.h"
#include "program/ReplaySeed.h"

// Whether a file the player brings in can be Nebulox.ini (0 it can, 1 it is no text, 2 it is too
// large): the page asks before it starts the program again on that file, which the game then
// reads as it reads its own.
extern "C" int32_t nebulox_check_config(const char* bytes, int32_t size) {
  return static_cast<int32_t>(CheckConfigText(std::string_view(bytes, static_cast<std::size_t>(size))));
}

extern "C" int32_t nebulox_config_limit() { return static_cast<int32_t>(kMaxConfigBytes); }

// argv: "--seed TEXT" when the address holds ?seed=TEXT.
int main(int argc, char** argv) {
  WebFrontend page;
  DiskFiles disk;  // the page's own file system, where files have no owners
  Console con(page, disk);
  std::optional<uint64_t> seed;
  if (argc >= 3 && std::string_view(argv[1]) == "--seed") {
    seed = ReplaySeed(argv[2]);
    // A replay must not silently become a fresh game.
    if (!seed) con.Exit(2, "?seed= doit être un nombre entier");
  }
  con.SetDefaultFont(WebFont());
  PlayGames(con, seed);
}
