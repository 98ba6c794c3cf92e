// The program in a web page: the seed from the page's address, the web front-end with the glyphs
// built in, the game on it, journaled and recorded as the terminal does it. Built by scripts/web
// with emscripten, never by the native build.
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
#include "platform/files/Entropy.h"
#include "platform/record/JournaledGame.h"
#include "platform/record/RecordedFiles.h"
#include "platform/record/Recording.h"
#include "platform/record/RecordingWriter.h"
#include "platform/record/ReplayWatch.h"
#include "platform/web/WebFont.h"
#include "platform/web/WebFrontend.h"
#include "platform/web/WebPage.h"
#include "program/ProgramFlow.h"
#include "program/ReplaySeed.h"
#include "program/ResumeQuestion.h"

namespace {

constexpr const char* kVersion = NEBULOX_VERSION;
// Outside the folder kept in IndexedDB: the page takes it from here when the player asks.
constexpr const char* kRecordingPath = "/recording/Nebulox.rec";
// A folder of its own, which the page saves apart (and only in the tab that holds its lock).
constexpr const char* kJournalPath = "/journal/Nebulox.journal";

}  // namespace

// Whether a file the player brings in can be Nebulox.ini (0 it can, 1 it is no text, 2 it is too
// large): the page asks before it starts the program again on that file, which the game then
// reads as it reads its own.
extern "C" int32_t nebulox_check_config(const char* bytes, int32_t size) {
  return static_cast<int32_t>(
      CheckConfigText(std::string_view(bytes, static_cast<std::size_t>(size))));
}

extern "C" int32_t nebulox_config_limit() {
  return static_cast<int32_t>(kMaxConfigBytes);
}

// A recording the page was given, watched with the replay's keys: the game in the language it was
// played in, the replay's own lines in the page's.
[[noreturn]] void Watch(WebFrontend& page, const char* path, catalogue::Language language) {
  std::string error;
  std::optional<record::Recording> rec = record::LoadRecording(path, error, language);
  if (!rec) page.Exit(2, error);
  std::optional<catalogue::Language> played = catalogue::LanguageNamed(rec->language);
  if (!played)
    page.Exit(2, catalogue::SayOutside(language,
                                       Tr("free",
                                          "%1$s a été joué en « %2$s », une langue que cette "
                                          "version ne parle pas"_cp),
                                       {path, rec->language}));
  record::ReplayFiles files(*rec);
  record::ReplayWatch watch(*rec, page, language);
  Console con(watch, files);
  con.SetDefaultFont(WebFont());
  con.SetLanguage(*played);
  if (rec->continues) con.ContinueRun(rec->carried);
  PlayGames(con, rec->seed);
}

// argv, from the page's address and state: "--lang CODE" for the page's language, "--seed TEXT"
// for ?seed=TEXT, "--replay FILE" for a recording to watch, "--resume" or "--new" for ?resume or
// ?new, "--no-journal" when another tab of the site holds the journal (or the browser gives the
// page no lock).
int main(int argc, char** argv) {
  WebFrontend page;
  catalogue::Language language = nullptr;
  std::optional<std::string> seedText, replay;
  record::JournaledRun run;
  run.journal = kJournalPath;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (arg == "--lang" && i + 1 < argc)
      language = catalogue::LanguageNamed(argv[++i]).value_or(nullptr);
    if (arg == "--replay" && i + 1 < argc) replay = argv[++i];
    if (arg == "--seed" && i + 1 < argc) seedText = argv[++i];
    if (arg == "--resume") run.answer = record::JournaledRun::Answer::kResume;
    if (arg == "--new") run.answer = record::JournaledRun::Answer::kNew;
    if (arg == "--no-journal") run.journal.clear();
  }
  if (replay) Watch(page, replay->c_str(), language);
  DiskFiles disk;  // the page's own file system, where files have no owners
  auto setUp = [language](Console& con) {
    con.SetDefaultFont(WebFont());
    con.SetLanguage(language);
  };
  if (seedText) {
    run.seed = ReplaySeed(*seedText);
    // A replay must not silently become a fresh game.
    if (!run.seed)
      Console(page, disk)
          .Exit(2, catalogue::SayOutside(language,
                                         Tr("free", "?seed= doit être un nombre entier"_cp)));
  }
  run.language = catalogue::Code(language);
  run.speaks = language;
  run.version = kVersion;
  run.setUp = setUp;
  run.ask = [&](Frontend& live) {
    Console con(live, disk);
    setUp(con);
    return AskToResume(con);
  };
  run.play = [](Console& con, uint64_t seed) { PlayGames(con, seed); };
  run.gameFiles = [language](Files& files) { return GameFiles(files, language); };
  run.say = [](const std::string& line) {
    nebulox_page_say(line.data(), static_cast<int32_t>(line.size()));
  };
  run.drawSeed = Entropy;
  // A page that cannot record plays as before.
  std::string reason;
  std::unique_ptr<record::RecordingWriter> out =
      record::RecordingWriter::Create(kRecordingPath, true, reason);
  run.record = out.get();
  record::PlayJournaled(page, disk, run);
  return 0;
}
