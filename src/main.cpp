// The program: reads the options, builds the front-end and runs the game on it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

#include "console/Console.h"
#include "platform/files/DiskFiles.h"
#include "console/Printable.h"
#include "platform/record/RecordedFiles.h"
#include "platform/record/JournaledGame.h"
#include "platform/record/Recording.h"
#include "platform/record/RecordingFrontend.h"
#include "platform/record/RecordingPlace.h"
#include "platform/record/RecordingWriter.h"
#include "platform/record/ReplayFrontend.h"
#include "platform/record/ReplayWatch.h"
#include "platform/terminal/ScreenSelfTest.h"
#include "platform/terminal/TermEnv.h"
#include "platform/terminal/TerminalFrontend.h"
#include "program/DesktopFolder.h"
#include "program/ProgramFlow.h"
#include "program/ReplaySeed.h"
#include "program/ResumeQuestion.h"
#ifdef NEBULOX_HAVE_WINDOW
#include "platform/loader/WindowLoader.h"
#endif

namespace {

constexpr const char* kVersion = NEBULOX_VERSION;
constexpr const char* kUsage =
    "usage: nebulox [--help] [--version] [--window [--font FILE]] [--desktop] [--resume | --new] [--record FILE [--force] | --replay FILE [--check]]";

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
      "  --resume            resume the game interrupted in this folder (Nebulox.journal)\n"
      "                      without asking\n"
      "  --new               start a new game even if one was interrupted in this folder; the\n"
      "                      interrupted one is kept as Nebulox.journal.declined\n"
      "  --record FILE       play as usual and write a recording of the games into FILE, made\n"
      "                      once the game starts (never one of the game's own files)\n"
      "  --force             with --record: write over a FILE that is already there\n"
      "  --replay FILE       watch a recording at its recorded pace (in the terminal, or with\n"
      "                      --window): Space pauses, Right/Left or +/- double or halve the\n"
      "                      speed, Escape or q stops\n"
      "  --check             with --replay: play the recording again without a screen, as fast\n"
      "                      as it goes; exit 0 when every frame matches, else show the first\n"
      "                      frame that differs (or say that it holds none) and exit 1\n"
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

struct Options {
  bool window = false, selfTest = false, desktop = false, check = false, force = false, resume = false,
       fresh = false;
  std::string font, record, replay;
};

int Usage(const std::string& problem) {
  printable::ToStderr("nebulox: " + problem + "; " + kUsage);
  return 2;
}

// The options, or the exit code of a program that has already answered (--help) or refused.
std::optional<int> ReadOptions(int argc, char** argv, Options& o) {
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
      o.window = true;
    } else if (arg == "--font") {
      if (i + 1 == argc) return Usage("--font needs a FILE");
      o.font = argv[++i];
    } else if (arg == "--desktop") {
      o.desktop = true;
    } else if (arg == "--selftest-screen") {
      o.selfTest = true;
    } else if (arg == "--resume") {
      o.resume = true;
    } else if (arg == "--new") {
      o.fresh = true;
    } else if (arg == "--check") {
      o.check = true;
    } else if (arg == "--force") {
      o.force = true;
    } else if (arg == "--record" || arg == "--replay") {
      if (i + 1 == argc || argv[i + 1][0] == '\0') return Usage(std::string(arg) + " needs a FILE");
      (arg == "--record" ? o.record : o.replay) = argv[++i];
    } else {
      return Usage("unknown option '" + std::string(arg) + "'");
    }
  }
  if (!o.font.empty() && !o.window) return Usage("--font goes with --window");
  if (!o.record.empty() && !o.replay.empty()) return Usage("--record and --replay go one at a time");
  if (o.resume && o.fresh) return Usage("--resume and --new go one at a time");
  if ((o.resume || o.fresh) && !o.replay.empty()) return Usage("--resume and --new go without --replay");
  if (o.check && o.replay.empty()) return Usage("--check goes with --replay");
  if (o.force && o.record.empty()) return Usage("--force goes with --record");
  if (o.check && o.window) return Usage("--check plays no screen: it goes without --window");
  if (o.selfTest && (!o.record.empty() || !o.replay.empty()))
    return Usage("--selftest-screen goes without a recording");
  return std::nullopt;
}

// Opens the front-end the options ask for and runs the game on it through run (which puts the
// recorder or the replay in front of it); returns only when the front-end cannot be opened.
int OnFrontend(const Options& o, const std::function<void(Frontend& screen, const GlyphTable* font)>& run) {
  if (o.window) {
#ifdef NEBULOX_HAVE_WINDOW
    std::optional<LoadedWindow> loaded = LoadWindow(WindowModulePlaces(), o.font, o.desktop, kVersion);
    if (!loaded) return 2;
    run(*loaded->window, &loaded->font);
    return 0;
#else
    std::fprintf(stderr, "nebulox: this build has no window front-end; play without --window\n");
    return 2;
#endif
  }
  std::string error;
  auto frontend = TerminalFrontend::Open(error);
  if (!frontend) {
    printable::ToStderr("nebulox: " + error);
    return 2;
  }
  run(*frontend, nullptr);
  return 0;
}

void Play(Console& con, uint64_t seed) { PlayGames(con, seed); }

// The games on a console over that front-end, with the font the window read (if any) and the
// files the game reaches.
void PlayOn(Frontend& front, const GlyphTable* font, Files& files, std::optional<uint64_t> seed) {
  Console con(front, files);
  if (font) con.SetDefaultFont(*font);
  PlayGames(con, seed);
}

int Replay(const Options& o) {
  std::string error;
  std::optional<record::Recording> rec = record::LoadRecording(o.replay, error);
  if (!rec) {
    printable::ToStderr("nebulox: " + error);
    return 2;
  }
  if (rec->game != kVersion)
    printable::ToStderr("nebulox: " + o.replay + " was recorded with Nebulox " + rec->game + ", and this is Nebulox " +
                        kVersion + ": it may play otherwise");
  if (o.check) {
    record::ReplayEnd end = record::CheckRecording(*rec, Play);
    std::fputs(printable::ReportLines(o.replay + ": " + end.message).c_str(), stdout);
    return end.result == record::ReplayEnd::kMatches ? 0 : 1;
  }
  record::ReplayFiles files(*rec);
  return OnFrontend(o, [&](Frontend& screen, const GlyphTable* font) {
    record::ReplayWatch watch(*rec, screen);
    PlayOn(watch, font, files, rec->seed);
  });
}

// What the journal has to say while the terminal shows the game waits for the program's end.
std::string gLater;

void SayLater() { std::fputs(gLater.c_str(), stderr); }

// The games, journaled in the folder they play in.
void PlayJournaled(const Options& o, Frontend& screen, const GlyphTable* font, std::optional<uint64_t> seed,
                   record::RecordingWriter* recording) {
  DiskFiles disk(Owners::kKept);
  record::JournaledRun run;
  run.version = kVersion;
  run.seed = seed;
  run.answer = o.resume ? record::JournaledRun::Answer::kResume
               : o.fresh ? record::JournaledRun::Answer::kNew
                         : record::JournaledRun::Answer::kAsk;
  auto setUp = [font](Console& con) {
    if (font) con.SetDefaultFont(*font);
  };
  run.ask = [&](Frontend& live) {
    Console con(live, disk);
    setUp(con);
    return AskToResume(con);
  };
  run.play = Play;
  run.setUp = setUp;
  run.gameFiles = GameFiles;
  const bool now = o.window || !isatty(STDERR_FILENO);
  run.say = [now](const std::string& line) {
    if (now) {
      std::fprintf(stderr, "nebulox: %s\n", line.c_str());
    } else {
      if (gLater.empty()) std::atexit(SayLater);
      gLater += "nebulox: " + line + "\n";
    }
  };
  run.drawSeed = DrawnSeed;
  run.record = recording;
  record::PlayJournaled(screen, disk, run);
}

// The games journaled as usual, and written into the recording as well.
int Record(const Options& o, std::optional<uint64_t> seed) {
  auto cannotWrite = [&](const std::string& reason) {
    return "nebulox: cannot write the recording " + o.record + ": " + reason;
  };
  DiskFiles disk;
  if (std::string refused = record::RecordingRefusal(o.record, o.force, GameOwnFiles(disk)); !refused.empty()) {
    printable::ToStderr(cannotWrite(refused));
    return 2;
  }
  // The file comes only with the front-end, which also sets aside the signal of a file too large.
  return OnFrontend(o, [&](Frontend& screen, const GlyphTable* font) {
    std::string reason;
    std::unique_ptr<record::RecordingWriter> out = record::RecordingWriter::Create(o.record, o.force, reason);
    if (!out) screen.Exit(2, cannotWrite(reason));
    PlayJournaled(o, screen, font, seed, out.get());
  });
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (std::optional<int> code = ReadOptions(argc, argv, o)) return *code;
  bool badSeed = false;
  std::optional<uint64_t> seed = SeedFromEnvironment(badSeed);
  if (badSeed) {
    std::fprintf(stderr, "nebulox: NEBULOX_SEED must be an integer\n");
    return 2;
  }
  if (o.desktop) {
    // A game that cannot start in this terminal makes no folder.
    if (!o.window && !o.check) {
      if (std::string problem = terminal::EnvironmentProblem(); !problem.empty()) {
        printable::ToStderr("nebulox: " + problem);
        return 2;
      }
    }
    // Files named relative to where the game was started from, not to its own folder.
    for (std::string* path : {&o.font, &o.record, &o.replay})
      if (!path->empty()) *path = std::filesystem::absolute(*path).string();
    std::string error;
    if (int code = EnterDesktopFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), error)) {
      printable::ToStderr("nebulox: " + error);
      return code;
    }
  }
  if (!o.replay.empty()) return Replay(o);
  if (!o.record.empty()) return Record(o, seed);
  return OnFrontend(o, [&](Frontend& screen, const GlyphTable* font) {
    if (o.selfTest && !o.window) {
      DiskFiles disk(Owners::kKept);
      Console con(screen, disk);
      RunScreenSelfTest(con, screen);
    }
    PlayJournaled(o, screen, font, seed, nullptr);
  });
}
