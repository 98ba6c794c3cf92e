// The program in a web page: the seed from the page's address, the web front-end with the glyphs
// built in, the game on it, recorded as the terminal records it. Built by scripts/web with
// emscripten, never by the native build.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "config/ConfigFile.h"
#include "console/Console.h"
#include "platform/files/DiskFiles.h"
#include "platform/record/RecordedFiles.h"
#include "platform/record/Recording.h"
#include "platform/record/RecordingFrontend.h"
#include "platform/record/RecordingWriter.h"
#include "platform/record/ReplayWatch.h"
#include "platform/web/WebFont.h"
#include "platform/web/WebFrontend.h"
#include "program/ProgramFlow.h"
#include "program/ReplaySeed.h"

namespace {

constexpr const char* kVersion = NEBULOX_VERSION;
// Outside the folder kept in IndexedDB: the page takes it from here when the player asks.
constexpr const char* kRecordingPath = "/recording/Nebulox.rec";

}  // namespace

// Whether a file the player brings in can be Nebulox.ini (0 it can, 1 it is no text, 2 it is too
// large): the page asks before it starts the program again on that file, which the game then
// reads as it reads its own.
extern "C" int32_t nebulox_check_config(const char* bytes, int32_t size) {
  return static_cast<int32_t>(CheckConfigText(std::string_view(bytes, static_cast<std::size_t>(size))));
}

extern "C" int32_t nebulox_config_limit() { return static_cast<int32_t>(kMaxConfigBytes); }

// A recording the page was given, watched with the replay's keys.
[[noreturn]] void Watch(WebFrontend& page, const char* path) {
  std::string error;
  std::optional<record::Recording> rec = record::LoadRecording(path, error);
  if (!rec) page.Exit(2, error);
  record::ReplayFiles files(*rec);
  record::ReplayWatch watch(*rec, page);
  Console con(watch, files);
  con.SetDefaultFont(WebFont());
  if (rec->continues) con.ContinueRun(rec->carried);
  PlayGames(con, rec->seed);
}

// argv: "--seed TEXT" when the address holds ?seed=TEXT, "--replay FILE" for a recording to watch.
int main(int argc, char** argv) {
  WebFrontend page;
  if (argc >= 3 && std::string_view(argv[1]) == "--replay") Watch(page, argv[2]);
  DiskFiles disk;  // the page's own file system, where files have no owners
  Console con(page, disk);
  std::optional<uint64_t> seed;
  if (argc >= 3 && std::string_view(argv[1]) == "--seed") {
    seed = ReplaySeed(argv[2]);
    // A replay must not silently become a fresh game.
    if (!seed) con.Exit(2, "?seed= doit être un nombre entier");
  }
  // A page that cannot record plays as before.
  std::string reason;
  std::unique_ptr<record::RecordingWriter> out = record::RecordingWriter::Create(kRecordingPath, true, reason);
  if (!out) {
    con.SetDefaultFont(WebFont());
    PlayGames(con, seed);
  }
  const uint64_t played = seed ? *seed : DrawnSeed();
  record::RecordingFiles files(disk, *out);
  out->Header(kVersion, played, files.SearchPath(), files.DataDirectories());
  files.Capture(GameFiles(files));
  out->Start();
  out->Flush(reason);
  record::RecordingFrontend recorder(page, *out);
  Console game(recorder, files);
  game.SetDefaultFont(WebFont());
  PlayGames(game, played);
}
