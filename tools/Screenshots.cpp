// Pictures of the game's screens, from a seeded game that a script plays on the script front-end:
// the briefing, the play screen with the menu open on "Torpille", a torpedo in flight.
//
//   nebulox_screenshots [--seed N] [--scale N] [--font FILE] OUTDIR
//
// Writes OUTDIR/briefing.png, menu.png and torpedo.png, each 640N x 480N (N = 2 unless told),
// the 4:3 screen as the window shows it. The seed (14 unless told) starts the Endurci among
// Kipicks; the torpedo is fired at the farthest of them. The game runs in a fresh temporary
// directory, so its configuration file holds the defaults (and the torpedo the default drawing).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/Console.h"
#include "console/ScanCodes.h"
#include "core/GameState.h"
#include "platform/files/DiskFiles.h"
#include "platform/render/FontFile.h"
#include "platform/render/Png.h"
#include "platform/render/Renderer.h"
#include "platform/script/ScriptFrontend.h"
#include "program/ProgramFlow.h"
#include "support/ScratchDir.h"
#include "support/WatchingFrontend.h"

namespace fs = std::filesystem;

namespace {

constexpr auto kWatchdog = std::chrono::seconds(60);

struct Options {
  uint64_t seed = 14;  // a start quadrant with Kipicks in it
  int scale = 2;
  std::string font;
  fs::path out;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool more = i + 1 < argc;
    if (a == "--seed" && more)
      o.seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--scale" && more)
      o.scale = std::atoi(argv[++i]);
    else if (a == "--font" && more)
      o.font = argv[++i];
    else if (!a.starts_with("-") && o.out.empty())
      o.out = a;
    else
      return std::nullopt;
  }
  if (o.out.empty() || o.scale < 1 || o.scale > 8) return std::nullopt;
  return o;
}

// Whether the sector view (rows 16 to 23) shows the torpedo flying (green on red; it flashes in
// other colours where it strikes).
bool ShowsTorpedo(const Screen& s, uint8_t code) {
  for (int row = 16; row <= 23; ++row)
    for (int col = 1; col <= s.Columns(); ++col)
      if (s.At(col, row) == Cell{code, 2, 4, false}) return true;
  return false;
}

// The angle from the Endurci to the farthest Kipick of its quadrant (0 up, turning clockwise), for
// a long flight; across the quadrant's longer half when it holds none.
int AimAngle(const GameState& g) {
  double dx = g.SectX <= 4 ? 8 - g.SectX : 1 - g.SectX,
         dy = g.SectY <= 4 ? 8 - g.SectY : 1 - g.SectY;
  double best = 0;
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y) {
      if (g.SectorGrid[x][y] != kKipick && g.SectorGrid[x][y] != kKipickDur) continue;
      double d = std::hypot(x - g.SectX, y - g.SectY);
      if (d > best) {
        best = d;
        dx = x - g.SectX;
        dy = y - g.SectY;
      }
    }
  int angle = static_cast<int>(std::lround(std::atan2(dx, -dy) * 180 / std::numbers::pi));
  return (angle + 360) % 360;
}

using Pictures = std::vector<std::pair<std::string, Screen>>;

// Writes the three pictures as NAME.png in out; says which could not be had.
bool WritePictures(const Pictures& pictures, const fs::path& out, int scale) {
  bool all = true;
  for (const char* name : {"briefing", "menu", "torpedo"}) {
    auto it =
        std::find_if(pictures.begin(), pictures.end(), [&](auto& p) { return p.first == name; });
    if (it == pictures.end()) {
      std::fprintf(stderr, "nebulox_screenshots: no %s screen seen\n", name);
      all = false;
      continue;
    }
    Picture screen;
    RenderScreen(it->second, BlinkPhase{}, screen);
    std::string path = (out / (std::string(name) + ".png")).string(), error;
    if (!WritePng(Stretch(screen, 640 * scale, 480 * scale), path, error)) {
      std::fprintf(stderr, "nebulox_screenshots: %s\n", error.c_str());
      all = false;
      continue;
    }
    std::printf("%s\n", path.c_str());
  }
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: nebulox_screenshots [--seed N] [--scale 1..8] [--font FILE] OUTDIR\n");
    return 2;
  }
  std::string error, note;
  std::optional<GlyphTable> font = ReadScreenFont(options->font, error, note);
  if (!font) {
    std::fprintf(stderr, "nebulox_screenshots: font: %s\n", error.c_str());
    return 2;
  }
  if (!note.empty()) std::fprintf(stderr, "nebulox_screenshots: font: %s\n", note.c_str());
  fs::create_directories(options->out);
  const fs::path out = fs::absolute(options->out);
  support::ScratchDir scratch({.current = true});
  // A game that stops waiting for keys would run on for ever.
  std::thread([] {
    std::this_thread::sleep_for(kWatchdog);
    std::fprintf(stderr, "nebulox_screenshots: the game stopped asking for keys; given up\n");
    std::_Exit(3);
  }).detach();

  ScriptFrontend script;
  support::WatchingFrontend camera(script);
  DiskFiles disk(Owners::kKept);
  Console con(camera, disk);
  con.SetDefaultFont(*font);
  GameState g(con);
  g.fixedSeed = options->seed;

  // The script, a step at a time: each step's keys are given when the game waits for a key and
  // has used the keys before; a step's picture is the screen at that moment.
  struct Step {
    const char* picture;
    std::function<void()> keys;
  };
  const std::vector<Step> steps = {
      {"briefing", [&] { script.TypeLine("20"); }},  // Kipicks
      {nullptr, [&] { script.TypeLine("9"); }},      // bases
      {nullptr, [&] { script.Tap(scan::kRight); }},  // "Arme "
      {nullptr, [&] { script.Tap(scan::kDown); }},   // "Laser"
      {nullptr, [&] { script.Tap(scan::kDown); }},   // "Torpille"
      {"menu", [&] { script.Tap(scan::kEnter, 13); }},
      {nullptr, [&] { script.TypeLine(std::to_string(AimAngle(g))); }},  // "Angle de visée ? "
      {nullptr, [&] { script.Tap(scan::kEscape, 27); }},
      {nullptr, [&] { script.Type("o"); }},  // "Voulez-vous vraiment quitter ? (O/N) "
  };
  constexpr std::size_t kAfterAngle = 7;  // the torpedo flies before the next step is given
  std::size_t next = 0;
  Pictures pictures;
  std::vector<Screen> flight;
  camera.onWait = [&](const Screen& s, bool wantsInput) {
    if (!wantsInput || script.PendingActions() != 0 || next >= steps.size()) return;
    if (steps[next].picture) pictures.emplace_back(steps[next].picture, s);
    steps[next++].keys();
  };
  camera.onPresent = [&](const Screen& s) {
    // The player's torpedo, not a Kipick's of the turn that follows.
    if (next == kAfterAngle && script.PendingActions() == 0 &&
        ShowsTorpedo(s, g.settings.CodeTorpille) && s.RowText(13).starts_with("Angle de vis"))
      flight.push_back(s);
  };

  int code = 1;
  try {
    RunProgram(g);
  } catch (const ScriptExit& e) {
    code = e.code;
  } catch (const ScriptOutOfInput& e) {
    std::fprintf(stderr, "nebulox_screenshots: the script ran out: %s\n", e.what());
  }
  if (!flight.empty()) pictures.emplace_back("torpedo", flight[flight.size() / 2]);

  bool all = WritePictures(pictures, out, options->scale);
  return all && code == 0 ? 0 : 1;
}
