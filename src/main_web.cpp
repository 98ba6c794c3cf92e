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
#include "console/LanguageChoice.h"
#include "console/Text.h"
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

// A recording the page was given, watched with the replay's keys: the game in the language it was
// played in, the replay's own lines in the page's.
[[noreturn]] void Watch(WebFrontend& page, const char* path, catalogue::Language language) {
  std::string error;
  std::optional<record::Recording> rec = record::LoadRecording(path, error, language);
  if (!rec) page.Exit(2, error);
  std::optional<catalogue::Language> played = catalogue::LanguageNamed(rec->language);
  if (!played)
    page.Exit(2, catalogue::SayOutside(language, Tr("free", "%1$s a été joué en « %2$s », une langue que cette "
                                                            "version ne parle pas"_cp),
                                       {path, rec->language}));
  record::ReplayFiles files(*rec);
  record::ReplayWatch watch(*rec, page, language);
  Console con(watch, files);
  con.SetDefaultFont(WebFont());
  con.SetLanguage(*played);
  PlayGames(con, rec->seed);
}

// argv: "--lang CODE" for the page's language, then "--seed TEXT" when the address holds
// ?seed=TEXT, or "--replay FILE" for a recording to watch.
int main(int argc, char** argv) {
  WebFrontend page;
  catalogue::Language language = nullptr;
  std::optional<std::string_view> seedText, replay;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i];
    if (option == "--lang") language = catalogue::LanguageNamed(argv[i + 1]).value_or(nullptr);
    if (option == "--seed") seedText = argv[i + 1];
    if (option == "--replay") replay = argv[i + 1];
  }
  if (replay) Watch(page, replay->data(), language);
  DiskFiles disk;  // the page's own file system, where files have no owners
  Console con(page, disk);
  con.SetLanguage(language);
  std::optional<uint64_t> seed;
  if (seedText) {
    seed = ReplaySeed(*seedText);
    // A replay must not silently become a fresh game.
    if (!seed) con.Exit(2, catalogue::SayOutside(language, Tr("free", "?seed= doit être un nombre entier"_cp)));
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
  out->Header(kVersion, played, files.SearchPath(), files.DataDirectories(), catalogue::Code(language));
  files.Capture(GameFiles(files, language));
  out->Start();
  out->Flush(reason);
  record::RecordingFrontend recorder(page, *out);
  Console game(recorder, files);
  game.SetDefaultFont(WebFont());
  game.SetLanguage(language);
  PlayGames(game, played);
}
