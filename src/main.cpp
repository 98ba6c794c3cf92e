// The program: reads the options, builds the front-end and runs the game on it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/Catalogue.h"
#include "console/Console.h"
#include "console/LanguageChoice.h"
#include "console/Printable.h"
#include "console/Text.h"
#include "platform/files/DiskFiles.h"
#include "platform/files/Entropy.h"
#include "platform/record/JournaledGame.h"
#include "platform/record/RecordedFiles.h"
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

// Set by the build through a macro. Replay compares it with the version stored in a recording, and
// journaled runs carry it too.
constexpr const char* kVersion = NEBULOX_VERSION;

using catalogue::Fill;
using catalogue::Language;

// The program's own lines, in the player's language, as UTF-8 for the terminal.
std::string Line(Language lang, catalogue::MarkedText text) {
  return catalogue::SayOutside(lang, text);
}

// Shared by the top of the help and the end of each refusal, so the two can't drift apart; its %s
// takes the list of language codes.
std::string UsageLine(Language lang) {
  return Fill(
      Line(
          lang,
          Tr("free",
             "utilisation : nebulox [--help] [--version] [--lang %s] [--window [--font FICHIER]] "
             "[--desktop] [--resume | --new] [--record FICHIER [--force] | --replay FICHIER [--check]]"_cp)),
      {catalogue::LanguageCodes()});
}

// Built in pieces because just the first and the --lang paragraph hold %s and go through Fill; the
// others are appended as they stand. The --window paragraph depends on whether the build has a
// window.
void PrintHelp(Language lang) {
  std::string help = Fill(
      Line(
          lang,
          Tr("free",
             "%s\n"
             "Nebulox %s : combat spatial au tour par tour dans une console texte.\n"
             "\n"
             "Sans option, le jeu se joue dans le terminal d'où il est lancé (UTF-8, 80 x 25 ou plus).\n"_cp)),
      {UsageLine(lang), kVersion});
#ifdef NEBULOX_HAVE_WINDOW
  help +=
      Line(lang,
           Tr("free",
              "  --window            jouer dans une fenêtre (police 8 x 16 de la page de code 437\n"
              "                      des paquets unifont ou console-data)\n"
              "  --font FICHIER      avec --window : la police à employer (PSF 1 ou 2, en .gz ou\n"
              "                      non, ou .hex)\n"_cp));
#else
  help += Line(
      lang,
      Tr("free", "  --window            jouer dans une fenêtre (pas dans cette version)\n"_cp));
#endif
  help += Line(
      lang,
      Tr("free",
         "  --desktop           comme lancé du menu du bureau : jouer dans le dossier\n"
         "                      ${XDG_DATA_HOME:-~/.local/share}/nebulox (créé s'il manque)\n"
         "                      au lieu du dossier courant\n"
         "  --resume            reprendre sans demander la partie interrompue dans ce dossier\n"
         "                      (Nebulox.journal)\n"
         "  --new               commencer une nouvelle partie même si une autre a été\n"
         "                      interrompue dans ce dossier ; celle-ci est gardée sous le nom\n"
         "                      Nebulox.journal.declined\n"
         "  --record FICHIER    jouer comme d'habitude et écrire un enregistrement des parties\n"
         "                      dans FICHIER, créé quand le jeu démarre (jamais l'un des\n"
         "                      fichiers du jeu lui-même)\n"
         "  --force             avec --record : écrire par-dessus un FICHIER déjà là\n"
         "  --replay FICHIER    regarder un enregistrement à son rythme (dans le terminal, ou\n"
         "                      avec --window) : Espace met en pause, Droite/Gauche ou +/-\n"
         "                      doublent ou divisent par deux la vitesse, Échap ou q arrête\n"
         "  --check             avec --replay : rejouer l'enregistrement sans écran, au plus\n"
         "                      vite ; sortir avec 0 quand chaque image correspond, sinon\n"
         "                      montrer la première image qui diffère (ou dire qu'il n'en a\n"
         "                      aucune) et sortir avec 1\n"_cp));
  help += Fill(
      Line(lang,
           Tr("free",
              "  --lang LANGUE       la langue du jeu et de ces lignes (%s) ; sans elle, la\n"
              "                      première que nomment LANGUAGE, LC_ALL, LC_MESSAGES, LANG,\n"
              "                      sinon le français\n"_cp)),
      {catalogue::LanguageCodes()});
  help += Line(
      lang,
      Tr("free",
         "  --help              afficher cette aide et sortir\n"
         "  --version           afficher la version et sortir\n"
         "  --selftest-screen   diagnostic : dessiner un écran d'essai de toutes les couleurs\n"
         "                      et de tous les glyphes, puis afficher les touches pressées\n"
         "                      (Échap le termine)\n"
         "\n"
         "Environnement : NEBULOX_SEED=<entier> rejoue les mêmes parties ; Nebulox.ini est\n"
         "cherché dans PATH.\n"_cp));
  // Goes to stdout, since help was asked for; refusals go to stderr.
  std::fputs(help.c_str(), stdout);
}

// The replay seed, when NEBULOX_SEED holds an integer. Anything else set there is an error: a
// replay must not silently become a fresh game.
std::optional<uint64_t> SeedFromEnvironment(bool& bad) {
  const char* text = std::getenv("NEBULOX_SEED");
  bad = false;
  // Set but empty counts as unset, so NEBULOX_SEED= starts an ordinary game instead of an error.
  if (text == nullptr || *text == '\0') return std::nullopt;
  std::optional<uint64_t> seed = ReplaySeed(text);
  // An unreadable seed also returns nullopt, just like an unset one; bad is what lets main tell
  // them apart.
  bad = !seed;
  return seed;
}

// Filled by ReadOptions and then passed on as const. An empty font, record or replay means that
// the option was not given; main relies on this to choose between replaying, recording and plain
// play.
struct Options {
  Language lang = nullptr;
  bool window = false, selfTest = false, desktop = false, check = false, force = false,
       resume = false, fresh = false;
  std::string font, record, replay;
};

// The language --lang names, else the environment's (which also says that --lang names none).
Language ChosenLanguage(int argc, char** argv, bool& unknown) {
  Language environment =
      catalogue::LanguageOfEnvironment([](const char* name) { return std::getenv(name); });
  unknown = false;
  // Stops one short of the end so that argv[i + 1] exists; a --lang in last place is refused later
  // by ReadOptions. The first --lang found decides, and later ones are skipped there.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) != "--lang") continue;
    std::optional<Language> named = catalogue::LanguageNamed(argv[i + 1]);
    unknown = !named;
    // An unknown name falls back to the environment's language, so that the refusal itself still
    // has a language to be written in.
    return named.value_or(environment);
  }
  return environment;
}

// The options, or the exit code of a program that has already answered (--help) or refused.
std::optional<int> ReadOptions(int argc, char** argv, Options& o) {
  // The language is settled before the other arguments are read, so a refusal speaks it even when
  // --lang comes after the faulty option.
  bool unknownLanguage = false;
  o.lang = ChosenLanguage(argc, argv, unknownLanguage);
  // Prints the problem with the usage line and yields 2, the code for a refused start, so a caller
  // can write return Usage(...).
  auto Usage = [&](const std::string& problem) {
    printable::ToStderr("nebulox: " + problem + "; " + UsageLine(o.lang));
    return 2;
  };
  auto needsFile = [&](std::string_view option) {
    return Usage(Fill(Line(o.lang, Tr("free", "%s demande un FICHIER"_cp)), {option}));
  };
  // Comes before the loop, so an unknown language is refused with 2 even if --help is also given.
  if (unknownLanguage)
    return Usage(
        Fill(Line(o.lang, Tr("free", "--lang prend %s"_cp)), {catalogue::LanguageCodes()}));
  // Left to right, and the first argument that answers or fails ends the reading: --help --foo
  // prints the help and gives 0, while --foo --help refuses --foo and gives 2.
  for (int i = 1; i < argc; ++i) {
    std::string_view arg(argv[i]);
    if (arg == "--help") {
      PrintHelp(o.lang);
      return 0;
    }
    if (arg == "--version") {
      std::printf("nebulox %s\n", kVersion);
      return 0;
    }
    if (arg == "--window") {
      o.window = true;
    } else if (arg == "--font") {
      // i + 1 == argc means nothing follows the option; otherwise ++i takes the value, so that the
      // loop doesn't read it as an option.
      if (i + 1 == argc) return needsFile(arg);
      o.font = argv[++i];
    } else if (arg == "--lang") {
      if (i + 1 == argc)
        return Usage(
            Fill(Line(o.lang, Tr("free", "--lang prend %s"_cp)), {catalogue::LanguageCodes()}));
      ++i;  // read before the others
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
      // An empty name is refused as well, because in Options an empty string means that the option
      // is absent.
      if (i + 1 == argc || argv[i + 1][0] == '\0') return needsFile(arg);
      (arg == "--record" ? o.record : o.replay) = argv[++i];
    } else {
      return Usage(Fill(Line(o.lang, Tr("free", "option inconnue '%s'"_cp)), {arg}));
    }
  }
  // Combinations are checked once everything is read, so the order of the options doesn't matter:
  // --font F --window passes as well as --window --font F. With several conflicts, the first one
  // tested here is the one reported.
  if (!o.font.empty() && !o.window)
    return Usage(Line(o.lang, Tr("free", "--font va avec --window"_cp)));
  if (!o.record.empty() && !o.replay.empty())
    return Usage(Line(o.lang, Tr("free", "--record et --replay vont l'un sans l'autre"_cp)));
  if (o.resume && o.fresh)
    return Usage(Line(o.lang, Tr("free", "--resume et --new vont l'un sans l'autre"_cp)));
  if ((o.resume || o.fresh) && !o.replay.empty())
    return Usage(Line(o.lang, Tr("free", "--resume et --new vont sans --replay"_cp)));
  if (o.check && o.replay.empty())
    return Usage(Line(o.lang, Tr("free", "--check va avec --replay"_cp)));
  if (o.force && o.record.empty())
    return Usage(Line(o.lang, Tr("free", "--force va avec --record"_cp)));
  // By this point --check is known to come with --replay, so this rule concerns replays alone.
  if (o.check && o.window)
    return Usage(
        Line(o.lang, Tr("free", "--check ne montre aucun écran : il va sans --window"_cp)));
  if (o.selfTest && (!o.record.empty() || !o.replay.empty()))
    return Usage(Line(o.lang, Tr("free", "--selftest-screen va sans enregistrement"_cp)));
  // No exit code: the options are consistent and the program goes on.
  return std::nullopt;
}

// Opens the front-end the options ask for and runs the game on it through run (which puts the
// recorder or the replay in front of it); returns only when the front-end cannot be opened.
int OnFrontend(const Options& o,
               const std::function<void(Frontend& screen, const GlyphTable* font)>& run) {
  // The window or terminal front-end is a local of this function and lives until run returns; run
  // must not keep references to it or to the font. A front-end that can't be opened gives 2
  // without calling run.
  if (o.window) {
#ifdef NEBULOX_HAVE_WINDOW
    std::optional<LoadedWindow> loaded =
        LoadWindow(WindowModulePlaces(), o.font, o.desktop, kVersion, o.lang);
    if (!loaded) return 2;
    run(*loaded->window, &loaded->font);
    return 0;
#else
    printable::ToStderr(
        "nebulox: " +
        Line(o.lang, Tr("free", "cette version n'a pas de fenêtre ; jouez sans --window"_cp)));
    return 2;
#endif
  }
  std::string error;
  auto frontend = TerminalFrontend::Open(o.lang, error);
  if (!frontend) {
    printable::ToStderr("nebulox: " + error);
    return 2;
  }
  // The terminal brings no glyph table; the callers test the pointer before setting a default
  // font.
  run(*frontend, nullptr);
  return 0;
}

// Given to the journal as run.play; replays call PlayGames themselves with the recording's seed.
void Play(Console& con, uint64_t seed) {
  PlayGames(con, seed);
}

// The recorded games on a console over that front-end, in that language, with the font the window
// read (if any) and the recording's files.
void PlayOn(Frontend& front, Language lang, const GlyphTable* font, Files& files,
            const record::Recording& rec) {
  // Language, font and carried state are all set before PlayGames, so the first image is already
  // drawn with them. The seed is the recording's, whatever NEBULOX_SEED holds.
  Console con(front, files);
  con.SetLanguage(lang);
  if (font) con.SetDefaultFont(*font);
  if (rec.continues) con.ContinueRun(rec.carried);
  PlayGames(con, rec.seed);
}

// Exit codes: 2 when the recording can't be loaded or its language is unknown, or when no
// front-end opens; with --check, 0 for a match and 1 for any other result.
int Replay(const Options& o) {
  std::string error;
  std::optional<record::Recording> rec = record::LoadRecording(o.replay, error, o.lang);
  if (!rec) {
    printable::ToStderr("nebulox: " + error);
    return 2;
  }
  // Another version is a warning, not a refusal: the replay goes on after it.
  if (rec->game != kVersion)
    printable::ToStderr("nebulox: " +
                        Fill(Line(o.lang, Tr("free",
                                             "%1$s a été enregistré avec Nebulox %2$s, et voici "
                                             "Nebulox %3$s : il peut se jouer autrement"_cp)),
                             {o.replay, rec->game, kVersion}));
  // The game plays again in the language it was played in; the replay's own lines speak the
  // viewer's.
  std::optional<Language> played = catalogue::LanguageNamed(rec->language);
  // Unlike the version, the language is a hard requirement: both ways of replaying below
  // dereference played.
  if (!played) {
    printable::ToStderr("nebulox: " +
                        Fill(Line(o.lang, Tr("free",
                                             "%1$s a été joué en « %2$s », une langue que cette "
                                             "version ne parle pas"_cp)),
                             {o.replay, rec->language}));
    return 2;
  }
  // Handled before OnFrontend, so a check needs neither a terminal nor a window.
  if (o.check) {
    record::ReplayEnd end = record::CheckRecording(
        *rec,
        [&](Console& con, uint64_t seed) {
          // CheckRecording supplies the console, so the language is set here; a watched replay
          // gets it from PlayOn.
          con.SetLanguage(*played);
          PlayGames(con, seed);
        },
        o.lang);
    // The verdict is the requested result, so it goes to stdout even when the images differ.
    std::fputs(printable::ReportLines(
                   Fill(Line(o.lang, Tr("free", "%1$s : %2$s"_cp)), {o.replay, end.message}))
                   .c_str(),
               stdout);
    return end.result == record::ReplayEnd::kMatches ? 0 : 1;
  }
  // Given to the console in place of DiskFiles, and declared outside the lambda so that it
  // outlives the games.
  record::ReplayFiles files(*rec);
  return OnFrontend(o, [&](Frontend& screen, const GlyphTable* font) {
    // Stands between the console and the real screen: the games draw on watch in the recorded
    // language, while watch gets the viewer's language.
    record::ReplayWatch watch(*rec, screen, o.lang);
    PlayOn(watch, *played, font, files, *rec);
  });
}

// What the journal has to say while the terminal shows the game waits for the program's end.
std::string gLater;

// Runs through atexit, so the lines come out whether main returns or exit is called. gLater is
// built before main and the handler registered later, so the string still exists when this runs.
void SayLater() {
  std::fputs(gLater.c_str(), stderr);
}

// The games, journaled in the folder they play in.
void PlayJournaled(const Options& o, Frontend& screen, const GlyphTable* font,
                   std::optional<uint64_t> seed, record::RecordingWriter* recording,
                   std::function<std::string(const std::string&)> cannotWrite = nullptr) {
  // Lives on this stack and is captured by reference in run.ask, so it has to outlast the
  // PlayJournaled call at the end.
  DiskFiles disk(Owners::kKept);
  record::JournaledRun run;
  run.version = kVersion;
  // Stays empty when NEBULOX_SEED is unset; run.drawSeed supplies a source of seeds besides it.
  run.seed = seed;
  // ReadOptions has refused --resume together with --new, so the order of these tests doesn't
  // matter.
  run.answer = o.resume  ? record::JournaledRun::Answer::kResume
               : o.fresh ? record::JournaledRun::Answer::kNew
                         : record::JournaledRun::Answer::kAsk;
  run.language = catalogue::Code(o.lang);
  run.speaks = o.lang;
  // Shared by the resume question's console and by run.setUp, so both use the same font and
  // language.
  auto setUp = [font, &o](Console& con) {
    if (font) con.SetDefaultFont(*font);
    con.SetLanguage(o.lang);
  };
  // The question gets a console of its own, which is gone once the answer is known; the games
  // don't inherit its state.
  run.ask = [&](Frontend& live) {
    Console con(live, disk);
    setUp(con);
    return AskToResume(con);
  };
  run.play = Play;
  run.setUp = setUp;
  run.gameFiles = [&o](Files& files) { return GameFiles(files, o.lang); };
  // True when stderr can't disturb the game's screen: the game is in a window, or stderr isn't a
  // terminal, as with nebulox 2>log. Otherwise a line would land in the middle of the drawn
  // screen, so it waits in gLater.
  const bool now = o.window || !isatty(STDERR_FILENO);
  run.say = [now](const std::string& line) {
    if (now) {
      std::fprintf(stderr, "nebulox: %s\n", line.c_str());
    } else {
      // Registered with the first waiting line alone. Registering at each line would print the
      // whole text once per line: three lines would come out three times.
      if (gLater.empty()) std::atexit(SayLater);
      gLater += "nebulox: " + line + "\n";
    }
  };
  run.drawSeed = Entropy;
  // Null when the games aren't being recorded; the writer stays owned by Record.
  run.record = recording;
  run.cannotWrite = std::move(cannotWrite);
  record::PlayJournaled(screen, disk, run);
}

// The games journaled as usual, and written into the recording as well.
int Record(const Options& o, std::optional<uint64_t> seed) {
  // One wording for a failure at three moments: the refusal before the screen opens, the creation
  // of the file, and whatever the journal reports through run.cannotWrite.
  auto cannotWrite = [&](const std::string& reason) {
    return "nebulox: " +
           Fill(Line(o.lang, Tr("free", "impossible d'écrire l'enregistrement %1$s : %2$s"_cp)),
                {o.record, reason});
  };
  // Serves to list the game's own files, which the recording must not overwrite; the games open
  // their own DiskFiles in PlayJournaled.
  DiskFiles disk;
  // Tested before the front-end opens, so a refusal is printed on the ordinary terminal and the
  // screen is left alone.
  if (std::string refused = record::RecordingRefusal(o.record, o.force, GameOwnFiles(disk), o.lang);
      !refused.empty()) {
    printable::ToStderr(cannotWrite(refused));
    return 2;
  }
  // The file comes only with the front-end, which also sets aside the signal of a file too large.
  return OnFrontend(o, [&](Frontend& screen, const GlyphTable* font) {
    std::string reason;
    std::unique_ptr<record::RecordingWriter> out =
        record::RecordingWriter::Create(o.record, o.force, reason);
    // The front-end is up by now, so the failure leaves through it, with the same code 2 as the
    // refusal above.
    if (!out) screen.Exit(2, cannotWrite(reason));
    // out keeps ownership until the games return; the journal receives a plain pointer.
    PlayJournaled(o, screen, font, seed, out.get(), cannotWrite);
  });
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  // Tests whether a code is present, not its value: the 0 from --help ends the program too.
  if (std::optional<int> code = ReadOptions(argc, argv, o)) return *code;
  bool badSeed = false;
  std::optional<uint64_t> seed = SeedFromEnvironment(badSeed);
  // Checked ahead of every mode, so a malformed seed also stops a replay, although replays take
  // their seed from the recording.
  if (badSeed) {
    printable::ToStderr("nebulox: " +
                        Line(o.lang, Tr("free", "NEBULOX_SEED doit être un nombre entier"_cp)));
    return 2;
  }
  if (o.desktop) {
    // A game that cannot start in this terminal makes no folder.
    if (!o.window && !o.check) {
      if (std::string problem = terminal::EnvironmentProblem(o.lang); !problem.empty()) {
        printable::ToStderr("nebulox: " + problem);
        return 2;
      }
    }
    // Files named relative to where the game was started from, not to its own folder.
    for (std::string* path : {&o.font, &o.record, &o.replay})
      if (!path->empty()) *path = std::filesystem::absolute(*path).string();
    std::string error;
    // Has to come after the paths are made absolute: with --record a.rec started from /tmp, the
    // name becomes /tmp/a.rec while /tmp is still the current folder. A nonzero result is the exit
    // code.
    if (int code = EnterDesktopFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), error)) {
      printable::ToStderr("nebulox: " + error);
      return code;
    }
  }
  // ReadOptions lets at most one of the two names through, so the order of these lines is free.
  // Replay isn't given the seed.
  if (!o.replay.empty()) return Replay(o);
  if (!o.record.empty()) return Record(o, seed);
  return OnFrontend(o, [&](Frontend& screen, const GlyphTable* font) {
    if (o.selfTest && !o.window) {
      DiskFiles disk(Owners::kKept);
      Console con(screen, disk);
      con.SetLanguage(o.lang);
      RunScreenSelfTest(con, screen);
    }
    // No recorder and no cannotWrite: the games are journaled, with nothing else written
    // alongside.
    PlayJournaled(o, screen, font, seed, nullptr);
  });
}
