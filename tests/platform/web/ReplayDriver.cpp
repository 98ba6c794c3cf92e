// A seeded game played from steps of key actions on the script front-end, the screen printed at
// the end of each step: what the page must show after the same steps (WebPage_test.mjs).
//
//   nebulox_web_replay SEED < STEPS
//
// Each line of STEPS is one step: "D72" presses the key of set-1 code 72, "D2:49" presses one
// that types character 49 (CP437), "U72" releases it; they come 20 ms apart. The screen, its 25
// rows as UTF-8 without trailing blanks and a line holding a form feed after them (no row can
// hold one: every code shows as a glyph), is printed whenever the game
// waits for the player with every action taken: before the first step, after each, and once
// the program has ended.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "console/Console.h"
#include "core/GameState.h"
#include "platform/files/DiskFiles.h"
#include "platform/script/ScriptFrontend.h"
#include "program/ProgramFlow.h"
#include "program/ReplaySeed.h"

namespace {

void PrintScreen(const Screen& screen) {
  for (int r = 1; r <= Screen::kRows; ++r) {
    std::string row = screen.RowText(r);
    row.erase(row.find_last_not_of(' ') + 1);
    std::printf("%s\n", row.c_str());
  }
  std::printf("\f\n");
  std::fflush(stdout);
}

// Places one step's actions from now on; false when a token is not an action.
bool PlaceStep(ScriptFrontend& script, const std::string& line) {
  std::istringstream in(line);
  std::string token;
  int64_t at = script.Now();
  while (in >> token) {
    int scan = -1, ch = -1;
    char kind = token[0];
    if (std::sscanf(token.c_str() + 1, "%d:%d", &scan, &ch) < 1 || scan < 1 || scan > 127)
      return false;
    if (kind == 'D')
      script.PressAt(at, static_cast<uint8_t>(scan), ch);
    else if (kind == 'U')
      script.ReleaseAt(at, static_cast<uint8_t>(scan));
    else
      return false;
    at += 20;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<uint64_t> seed = argc == 2 ? ReplaySeed(argv[1]) : std::nullopt;
  if (!seed) {
    std::fprintf(stderr, "usage: nebulox_web_replay SEED < STEPS\n");
    return 2;
  }
  ScriptFrontend script;
  DiskFiles disk(Owners::kKept);
  Console con(script, disk);
  bool bad = false;
  script.SetFeeder([&] {
    PrintScreen(con);
    std::string line;
    if (!std::getline(std::cin, line)) return false;
    bad = !PlaceStep(script, line);
    return !bad;
  });
  try {
    PlayGames(con, seed);
  } catch (const ScriptExit& e) {
    PrintScreen(con);
    return e.code;
  } catch (const ScriptOutOfInput&) {
    if (bad) {
      std::fprintf(stderr, "nebulox_web_replay: a step holds something other than key actions\n");
      return 2;
    }
    return 0;
  }
}
