// Games recorded as they are played on the script front-end, then checked as --check does: the
// same frames, from the recorded files, with nothing written; and what the check says when a
// frame differs or the recording stops early.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "config/Config.h"
#include "console/Cp437.h"
#include "console/LanguageChoice.h"
#include "console/ScanCodes.h"
#include "platform/record/ReplayWatch.h"
#include "support/ConfigDir.h"
#include "support/RecordedGame.h"
#include "support/ScriptedGame.h"

namespace {

namespace fs = std::filesystem;

class RecordAndReplay : public ConfigDirTest {
 protected:
  void TypedMode() { WriteTypedModeConfig("."); }
  // The briefing answered: three Kipicks, two bases.
  static void Brief(ScriptRecording& r) {
    r.script.TypeLine("3");
    r.script.TypeLine("2");
  }
  static void Quit(ScriptRecording& r) {
    r.script.TypeLine("11");
    r.script.Type("o");
  }
  static std::map<std::string, std::string> Listing() { return ::Listing("."); }
  // The briefing's first answer recorded as "3" and replayed as "4": the game goes another way
  // from that key on.
  static std::string Differing() {
    ScriptRecording r(3);
    Brief(r);
    EXPECT_EQ(r.Play(), std::nullopt);
    std::string text = r.Text();
    std::size_t key = text.find(" 4 51 a\n");
    EXPECT_NE(key, std::string::npos) << text;
    if (key != std::string::npos) text.replace(key, 8, " 5 52 a\n");
    return text;
  }
};

// Wires the recorder by hand: screen and keys pass through RecordingFrontend, files through
// RecordingFiles, and both write to the one RecordingWriter.
TEST_F(RecordAndReplay, AWholeSeededGameReplaysEveryFrame) {
  ScriptFrontend script;
  record::RecordingWriter out;
  DiskFiles disk;
  record::RecordingFiles files(disk, out);
  record::RecordingFrontend recorder(script, out);
  support::ScriptedGame game(recorder, script, 7);
  // The seed in the header has to be the 7 the game is built with, or the replay would play
  // another game. Header, captured files and Start come in this order before the first frame.
  out.Header(NEBULOX_VERSION, 7, files.SearchPath(), files.DataDirectories());
  files.Capture(GameFiles(files));
  out.Start();
  // From here the game's own file accesses go through the recorder as well.
  game.con.SetFileSystem(files);
  ASSERT_EQ(game.PlayProgram(), 0);
  // Guards the test's worth: a game without a shot would leave the fighting unrecorded.
  EXPECT_GT(game.torpedoes + game.lasers, 0);

  std::string reason;
  ASSERT_TRUE(out.Flush(reason));
  record::ReplayEnd end = Check(out.Written());
  EXPECT_EQ(end.result, record::ReplayEnd::kMatches) << end.message;
  // As many frames as the pinned seeded game presents.
  EXPECT_EQ(end.message, "all 15711 frames match");
}

TEST_F(RecordAndReplay, TheReplayReadsTheRecordedFilesAndWritesNone) {
  TypedMode();
  Put("Nebulox.doc", "ligne d'aide 1\r\nligne d'aide 2\r\n");
  ScriptRecording r(11);
  Brief(r);
  r.script.TypeLine("13");
  r.script.Tap(scan::kDown);
  r.script.Tap(scan::kEscape, 27);
  Quit(r);
  ASSERT_EQ(r.Play(), 0);
  std::string text = r.Text();
  EXPECT_NE(text.find("~70ligne d'aide 1"), std::string::npos) << "the viewer showed the file";

  // Other files on disk now: the replay sees the ones recorded and leaves these alone.
  Put("Nebulox.doc", "autre chose\r\n");
  // With one file changed and the other gone, a replay that read the disk would not match.
  fs::remove("Nebulox.ini");
  const auto before = Listing();
  record::ReplayEnd end = Check(text);
  EXPECT_EQ(end.result, record::ReplayEnd::kMatches) << end.message;
  EXPECT_EQ(end.code, 0);
  EXPECT_EQ(Listing(), before);
}

TEST_F(RecordAndReplay, AFrameThatDiffersIsShownSideBySide) {
  record::ReplayEnd end = Check(Differing());
  ASSERT_EQ(end.result, record::ReplayEnd::kDiffers);
  EXPECT_EQ(end.message.substr(0, end.message.find('\n')), "frame 2 differs (after 1 wait):");
  EXPECT_NE(end.message.find("\n* 21 Alors ? 3"), std::string::npos) << end.message;
  EXPECT_NE(end.message.find("| Alors ? 4"), std::string::npos) << end.message;
  EXPECT_NE(end.message.find("\n   1 " + std::string(29, ' ') + "Bienvenue Commandant"),
            std::string::npos)
      << "rows that are the same are not marked";
  EXPECT_NE(end.message.find(
                "first difference: row 21, column 9: recorded '3' (code 51, colour 15 on 0), "
                "replayed '4' (code 52, colour 15 on 0)"),
            std::string::npos)
      << end.message;
}

// In French too, the titles over the columns they name.
TEST_F(RecordAndReplay, AFrameThatDiffersIsReportedInFrenchToo) {
  const record::Recording r = Parsed(Differing());
  record::ReplayEnd end = record::CheckRecording(
      r, [](Console& con, uint64_t seed) { PlayGames(con, seed); },
      *catalogue::LanguageNamed("fr"));
  ASSERT_EQ(end.result, record::ReplayEnd::kDiffers);
  std::istringstream lines(end.message);
  std::string first, titles, row;
  std::getline(lines, first);
  std::getline(lines, titles);
  std::getline(lines, row);
  EXPECT_EQ(first, "l'image 2 diffère (après 1 attente) :");
  EXPECT_EQ(titles.rfind("     enregistré ", 0), 0u) << titles;
  EXPECT_TRUE(titles.ends_with(" | rejoué")) << titles;
  EXPECT_EQ(cp437::FromUtf8(titles).find('|'), cp437::FromUtf8(row).find('|')) << row;
  EXPECT_NE(end.message.find("première différence : rangée 21, colonne 9 : enregistré « 3 » (code "
                             "51, couleur 15 sur 0), "
                             "rejoué « 4 » (code 52, couleur 15 sur 0)"),
            std::string::npos)
      << end.message;
}

TEST_F(RecordAndReplay, ARecordingOfNoFrameIsNoCheckPassed) {
  for (const char* events : {"", "w\n", "e 0\n"}) {
    SCOPED_TRACE(events);
    record::ReplayEnd end = Check("nebulox-recording 1\ngame " NEBULOX_VERSION "\nseed 1\nstart\n" +
                                  std::string(events));
    EXPECT_EQ(end.result, record::ReplayEnd::kDiffers);
    EXPECT_EQ(end.message, "the recording holds no frame: there is nothing to check");
  }
}

// Watched, a replay that differs says so in its status line, which still ends with its keys, in
// the language the program speaks.
TEST_F(RecordAndReplay, TheStatusOfAReplayThatDiffersKeepsItsKeys) {
  const record::Recording rec = Parsed(Differing());
  struct Case {
    const char* language;
    const char* keys;
    const char* differs;
  };
  for (const Case& c : {Case{"fr", "q quitter", "[l'image 2 diff\u00E8re]"},
                        Case{"en", "q quit", "[frame 2 differs]"}}) {
    SCOPED_TRACE(c.language);
    struct StatusScript : ScriptFrontend {
      std::vector<std::string> shown;
      void SetStatus(std::string_view s) override { shown.emplace_back(s); }
    } screen;
    screen.TapAt(int64_t{1} << 40, scan::kEscape, 27);  // the viewer leaves long after the end
    record::ReplayWatch watch(rec, screen, *catalogue::LanguageNamed(c.language));
    record::ReplayFiles files(rec);
    Console con(watch, files);
    std::optional<ScriptExit> exit = ExitOf([&] { PlayGames(con, rec.seed); });
    ASSERT_TRUE(exit);
    auto columns = [](const std::string& s) {
      return std::count_if(s.begin(), s.end(),
                           [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    };
    bool noted = false;
    for (const std::string& s : screen.shown) {
      if (s.empty()) continue;  // taken away as the viewer leaves
      SCOPED_TRACE(s);
      EXPECT_LE(columns(s), 80);
      EXPECT_TRUE(s.ends_with(c.keys));
      // Where the replay is and how long it lasts, each in minutes and seconds of two digits.
      EXPECT_TRUE(std::regex_search(s, std::regex("(^| )[0-9]{2}:[0-9]{2} / [0-9]{2}:[0-9]{2} ")));
      noted = noted || s.find(c.differs) != std::string::npos;
    }
    EXPECT_TRUE(noted) << "the frame that differs is named";
  }
}

TEST_F(RecordAndReplay, ARecordingCutAtAWaitChecksUpToThere) {
  TypedMode();
  ScriptRecording r(5);
  Brief(r);
  for (int i = 0; i < 3; ++i) r.script.TypeLine("15");
  Quit(r);
  ASSERT_EQ(r.Play(), 0);
  const std::string text = r.Text();

  // What a game killed after its 40th wait leaves.
  std::size_t at = 0;
  for (int w = 0; w < 40; ++w) at = text.find("\nw\n", at) + 3;
  record::ReplayEnd end = Check(text.substr(0, at));
  EXPECT_EQ(end.result, record::ReplayEnd::kMatches) << end.message;
  EXPECT_NE(end.message.find("the recording stops there, before the game's end"), std::string::npos)
      << end.message;

  // Cut anywhere else, it is no recording.
  std::string error;
  EXPECT_FALSE(record::ParseRecording(text.substr(0, at + 2), error, English()));
  EXPECT_EQ(error, "line " + std::to_string(std::count(text.begin(), text.begin() + at, '\n') + 1) +
                       ": the recording stops in the middle of a line");
  std::size_t frame = text.find("\nr ", at);
  EXPECT_FALSE(record::ParseRecording(text.substr(0, frame + 1), error, English()));
  EXPECT_EQ(error, "the recording stops between two waits");
}

TEST_F(RecordAndReplay, AnEndByAnIoErrorReplaysTheSame) {
  fs::create_directory("Nebulox.ini");
  ScriptRecording r(2);
  ASSERT_EQ(r.Play(), 1);
  std::string text = r.Text();
  EXPECT_NE(text.find("\nfile directory 0 Nebulox.ini\nread-error Is a directory\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\ne 1 I/O error on Nebulox.ini: Is a directory\n"), std::string::npos)
      << text;

  fs::remove("Nebulox.ini");
  record::ReplayEnd end = Check(text);
  EXPECT_EQ(end.result, record::ReplayEnd::kMatches) << end.message;
  EXPECT_EQ(end.code, 1);
  EXPECT_FALSE(fs::exists("Nebulox.ini"));
}

TEST_F(RecordAndReplay, AFullDiskEndsTheGameAndLeavesTheRecordingWholeToItsLastWait) {
  // A Nebulox.ini found at the start is in the recording, so the limit below leaves room for its
  // rewrite whatever else this machine has installed.
  {
    TestGame settings;
    WriteConfig(settings.g);
  }
  std::string reason;
  std::unique_ptr<record::RecordingWriter> file =
      record::RecordingWriter::Create("game.rec", false, reason);
  ASSERT_TRUE(file) << reason;
  ScriptRecording r(6, std::move(file));
  ASSERT_TRUE(r.out.Flush(reason)) << reason;
  Brief(r);
  // Room for the briefing, not for the play screen.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = fs::file_size("game.rec") + 2000;
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::optional<ScriptExit> exit = ExitOf([&] { PlayGames(r.con, r.seed); });
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->code, 1);
  EXPECT_EQ(exit->report, "I/O error on game.rec: File too large");
  const std::string text = Slurp("game.rec");
  EXPECT_LT(text.size(), small.rlim_cur);
  record::ReplayEnd end = Check(text);
  EXPECT_EQ(end.result, record::ReplayEnd::kMatches) << end.message;
  EXPECT_NE(end.message.find("the recording stops there"), std::string::npos) << end.message;
}

TEST_F(RecordAndReplay, AnAlarmAndAClosedWindowComeBackAtTheirMoments) {
  TypedMode();
  ScriptRecording r(9);
  Brief(r);
  r.script.TypeLine("17");
  r.script.TypeLine("12:01");  // the script's clock reads 12:00 at its start
  // The player comes back after the alarm has rung, and closes the window.
  r.script.TapAt(90000, ScanCodeOfChar('7'), '7');
  r.script.TapAt(90100, scan::kEnter, 13);
  // Asks for the close as soon as a screen is shown at or after the time of the Enter key.
  r.script.watch = [&](const Screen&) {
    if (r.script.Now() >= 90100) r.script.closed = true;
  };
  ASSERT_EQ(r.Play(), 0);
  std::string text = r.Text();
  EXPECT_NE(text.find("~C8Il est l'heure demandée"), std::string::npos) << "the alarm rang";
  EXPECT_NE(text.find("\nx "), std::string::npos) << "the close asked for is recorded";

  // Check gets nothing but the text, so the alarm's time and the close have to come out of the
  // recording.
  record::ReplayEnd end = Check(text);
  EXPECT_EQ(end.result, record::ReplayEnd::kMatches) << end.message;
}

}  // namespace
