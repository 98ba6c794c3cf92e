// Recordings made by the real program in a real terminal (tmux): read back while the game waits,
// checked in this process, killed in the middle of a turn, watched at their pace; and the
// program's answers to a recording it cannot make or play.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>

#include "config/Config.h"
#include "platform/record/Recording.h"
#include "platform/record/ReplayFrontend.h"
#include "program/ProgramFlow.h"
#include "support/ProgramTest.h"
#include "support/RecordedGame.h"
#include "support/TerminalHarness.h"
#include "support/TestGame.h"

namespace {

namespace fs = std::filesystem;
using harness::TmuxPane;

class Recordings : public harness::TmuxTest {
 protected:
  void SetUp() override {
    TmuxTest::SetUp();
    if (IsSkipped()) return;
    pane = std::make_unique<TmuxPane>();
    pane->Line("cd " + pane->Dir());
  }
  std::string Rec() const { return pane->Dir() + "/game.rec"; }
  // The game recording into game.rec, seeded, finding its files in the pane's folder only.
  void StartRecording(int seed) {
    pane->Start("--record " + Rec(),
                "NEBULOX_SEED=" + std::to_string(seed) + " PATH=" + pane->Dir());
    ASSERT_TRUE(pane->WaitForText("Alors ?")) << pane->Text();
  }
  // A Nebulox.ini in the pane's folder that asks for typed command numbers.
  void TypedMode() const { WriteTypedModeConfig(pane->Dir()); }
  std::map<std::string, std::string> Listing() const {
    return ::Listing(pane->Dir(), {"pid", "tmux"});
  }
  static record::ReplayEnd CheckHere(const record::Recording& r) { return Check(r); }
  // The line the pane shows once the program has ended, "" while it runs.
  std::string Ended() const {
    std::string line;
    harness::WaitUntil([&] {
      std::smatch m;
      const std::string text = pane->Text(true);
      if (!std::regex_search(text, m, std::regex("\nRC=[0-9]+ TTY=[a-z]+"))) return false;
      line = m.str().substr(1);
      return true;
    });
    return line;
  }
  std::unique_ptr<TmuxPane> pane;
};

TEST_F(Recordings, ATerminalGameReplaysHereFrameForFrame) {
  StartRecording(4);
  pane->Line("2");
  pane->Line("2");
  ASSERT_TRUE(pane->WaitForText("C o n f i g")) << pane->Text();
  pane->Keys({"Down"});
  ASSERT_TRUE(pane->WaitForText("M o t e u r")) << pane->Text();

  // While the game waits, its recording is whole up to this wait and ends on what is shown. The
  // terminal is painted a moment before the wait's frame reaches the file, so a busy machine may
  // show the pane first: the rows are compared once the file has caught up (or the wait gave up).
  std::string error;
  std::optional<record::Recording> partial;
  harness::PaneGrid grid;
  auto rows = [&] {
    std::vector<std::pair<std::string, std::string>> seen;
    if (!partial || partial->frames.empty() || grid.size() < 25) return seen;
    record::Frame shown = partial->FrameAt(partial->frames.size() - 1);
    for (int row = 1; row <= 25; ++row) {
      std::string want;
      for (int c = 1; c <= shown.columns; ++c)
        cp437::AppendUtf8(want, cp437::kToUnicode[shown.At(c, row).ch]);
      seen.emplace_back(harness::WideRow(grid[static_cast<std::size_t>(row - 1)]), Trimmed(want));
    }
    return seen;
  };
  harness::WaitUntil([&] {
    partial = record::LoadRecording(Rec(), error);
    grid = pane->Cells();
    auto seen = rows();
    return !seen.empty() &&
           std::all_of(seen.begin(), seen.end(), [](const auto& p) { return p.first == p.second; });
  });
  ASSERT_TRUE(partial) << error;
  ASSERT_FALSE(partial->frames.empty());
  ASSERT_GE(grid.size(), 25u);
  int row = 0;
  for (const auto& [onPane, want] : rows()) EXPECT_EQ(onPane, want) << "row " << ++row;

  pane->Keys({"Up", "Right", "Down", "Down", "Up", "Up", "Escape"});
  ASSERT_TRUE(pane->WaitForText("v r a i m e n t")) << pane->Text();
  pane->Keys({"o"});
  ASSERT_TRUE(pane->WaitForText("RC=0 TTY=same", true)) << pane->Text(true);

  std::optional<record::Recording> whole = record::LoadRecording(Rec(), error);
  ASSERT_TRUE(whole) << error;
  EXPECT_GT(whole->frames.size(), partial->frames.size());
  EXPECT_FALSE(whole->keys.empty());
  record::ReplayEnd end = CheckHere(*whole);
  EXPECT_EQ(end.result, record::ReplayEnd::kMatches) << end.message;
  EXPECT_EQ(end.message.rfind("all ", 0), 0u) << end.message;
}

TEST_F(Recordings, AGameKilledMidTurnLeavesARecordingToItsLastWait) {
  TypedMode();
  StartRecording(5);
  pane->Line("3");
  pane->Line("2");
  ASSERT_TRUE(pane->WaitForText("C o m m a n d e   ?")) << pane->Text();
  pane->Line("5");
  ASSERT_TRUE(pane->WaitForText("A n g l e")) << pane->Text();
  pane->Line("90");
  // In the torpedo's flight, once the recording holds a frame of it.
  auto torpedoShown = [](const record::Recording& rec) {
    if (rec.frames.empty()) return false;
    record::Frame last = rec.FrameAt(rec.frames.size() - 1);
    for (int r = 16; r <= 23; ++r)
      for (int c = 3; c <= 17; ++c)
        if (last.At(c, r).ch == 220) return true;
    return false;
  };
  ASSERT_TRUE(harness::WaitUntil([&] {
    std::string why;
    std::optional<record::Recording> sofar = record::LoadRecording(Rec(), why);
    return sofar && torpedoShown(*sofar);
  })) << pane->Text();
  kill(pane->Pid(), SIGKILL);
  ASSERT_TRUE(pane->WaitForText("RC=137", true)) << pane->Text(true);

  std::string text = harness::ReadFile(Rec());
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "w\n");
  std::string error;
  std::optional<record::Recording> left = record::LoadRecording(Rec(), error);
  ASSERT_TRUE(left) << error;
  EXPECT_TRUE(torpedoShown(*left)) << "the recording ends with the torpedo on its way";
  harness::Result check = harness::Exec({harness::Binary(), "--replay", Rec(), "--check"});
  EXPECT_EQ(check.Code(), 0) << check.out << check.err;
  EXPECT_NE(check.out.find("match; the recording stops there, before the game's end"),
            std::string::npos)
      << check.out;

  // Watched, it plays to where it stops and stays there until the viewer leaves.
  pane->Line("clear");
  pane->Start("--replay " + Rec());
  pane->Keys({"Right", "Right", "Right", "Right", "Right", "Right", "Right"});
  ASSERT_TRUE(harness::WaitUntil([&] {
    return pane->Query("#{pane_title}").find("fin de l'enregistrement") != std::string::npos;
  })) << pane->Query("#{pane_title}");
  pane->Keys({"q"});
  EXPECT_TRUE(pane->WaitForText("RC=0 TTY=same", true)) << pane->Text(true);
}

TEST_F(Recordings, AReplayIsWatchedAtItsPaceAndWritesNothing) {
  const std::string rec = pane->Dir() + "/victory.rec";
  fs::copy_file(std::string(NEBULOX_SOURCE_DIR) + "/tests/recordings/victory.rec", rec);
  TypedMode();  // a Nebulox.ini of the player's, which the replay must leave alone
  const auto before = Listing();

  // Room below the screen: the status line is there.
  pane->Resize(80, 26);
  pane->Start("--replay " + rec, "PATH=" + pane->Dir());
  // The pane's 26th row.
  auto status = [&] {
    std::istringstream rows(pane->Text());
    std::string row;
    for (int n = 0; n < 26 && std::getline(rows, row); ++n) {
    }
    return row;
  };
  ASSERT_TRUE(harness::WaitUntil([&] { return status().rfind("Relecture 00:00 /", 0) == 0; }))
      << pane->Text();
  EXPECT_NE(status().find("\u00D71  Espace pause  \u2190/\u2192 vitesse  q quitter"),
            std::string::npos)
      << status();
  // At the recorded pace: two seconds of the game take two seconds.
  ASSERT_TRUE(harness::WaitUntil([&] { return status().rfind("Relecture 00:01 /", 0) == 0; }))
      << status();
  auto from = std::chrono::steady_clock::now();
  ASSERT_TRUE(harness::WaitUntil([&] { return status().rfind("Relecture 00:03 /", 0) == 0; }))
      << status();
  auto took =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - from)
          .count();
  EXPECT_GT(took, 1500);
  EXPECT_LT(took, 3500);
  pane->Keys({"Space"});
  ASSERT_TRUE(pane->WaitForText("en pause")) << pane->Text();
  const std::string paused = status();
  sleep(2);
  EXPECT_EQ(status(), paused) << "nothing moves while paused";
  pane->Keys({"Right", "Space"});
  EXPECT_TRUE(pane->WaitForText("\u00D72  Espace")) << pane->Text();
  pane->Keys({"q"});
  ASSERT_TRUE(pane->WaitForText("RC=0 TTY=same", true)) << pane->Text(true);

  // No room: the terminal's title says it, and says nothing more once the replay has stopped.
  pane->Resize(80, 25);
  pane->Line("clear");
  pane->Start("--replay " + rec, "PATH=" + pane->Dir());
  ASSERT_TRUE(harness::WaitUntil([&] {
    return pane->Query("#{pane_title}").find("Relecture") == 0;
  })) << pane->Query("#{pane_title}");
  EXPECT_EQ(pane->Text().find("Relecture"), std::string::npos) << "not on the screen";
  pane->Keys({"Escape"});
  ASSERT_TRUE(pane->WaitForText("RC=0 TTY=same", true)) << pane->Text(true);
  EXPECT_EQ(pane->Query("#{pane_title}").find("Relecture"), std::string::npos);

  EXPECT_EQ(Listing(), before);
}

TEST_F(Recordings, RecordingsThatCannotBeMadeOrPlayedSayWhyInALine) {
  const std::string dir = pane->Dir();
  std::ofstream(dir + "/garbage.rec") << "GIF89a\n";
  std::ofstream(dir + "/kept.rec") << "a file of the player's\n";
  std::string victory =
      harness::ReadFile(std::string(NEBULOX_SOURCE_DIR) + "/tests/recordings/victory.rec");
  victory.replace(victory.find("game 1.10"), 9, "game 1.09");
  std::ofstream(dir + "/older.rec", std::ios::binary) << victory;
  std::string german =
      harness::ReadFile(std::string(NEBULOX_SOURCE_DIR) + "/tests/recordings/victory.rec");
  german.insert(german.find("start\n"), "language de\n");
  std::ofstream(dir + "/german.rec", std::ios::binary) << german;
  fs::create_symlink(dir + "/nowhere.rec", dir + "/link.rec");
  ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0);
  // A reader on the pipe, so that a program that opened it would not wait for one.
  const int reader = open((dir + "/pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);

  struct Case {
    std::vector<std::string> args;
    int code;
    std::string err;  // the one line on standard error
  };
  const std::string cannot = "nebulox: cannot write the recording ";
  const std::string already = ": there is a file of that name already (--force writes over it)\n";
  const std::string noTerminal = "nebulox: standard input is not a terminal\n";
  const std::vector<Case> cases = {
      {{"--record", dir + "/no/such/dir/x.rec"},
       2,
       cannot + dir + "/no/such/dir/x.rec: No such file or directory\n"},
      {{"--record", dir + "/here.rec"}, 2, noTerminal},
      {{"--record", dir + "/kept.rec"}, 2, cannot + dir + "/kept.rec" + already},
      {{"--record", dir + "/kept.rec", "--force"}, 2, noTerminal},
      {{"--record", dir + "/link.rec"},
       2,
       cannot + dir +
           "/link.rec: there is a link of that name already (--force writes through it)\n"},
      {{"--record", dir + "/link.rec", "--force"}, 2, noTerminal},
      {{"--record", dir + "/pipe", "--force"}, 2, cannot + dir + "/pipe: not a plain file\n"},
      {{"--record", "/dev/full", "--force"}, 2, cannot + "/dev/full: not a plain file\n"},
      {{"--record", dir, "--force"}, 2, cannot + dir + ": Is a directory\n"},
      {{"--replay", dir + "/missing.rec", "--check"},
       2,
       "nebulox: " + dir + "/missing.rec: no such file\n"},
      {{"--replay", dir + "/garbage.rec", "--check"},
       2,
       "nebulox: " + dir + "/garbage.rec: line 1: not a Nebulox recording\n"},
      {{"--replay", dir, "--check"}, 2, "nebulox: " + dir + ": not a plain file\n"},
      {{"--replay", dir + "/older.rec", "--check"},
       0,
       "nebulox: " + dir +
           "/older.rec was recorded with Nebulox 1.09, and this is Nebulox " NEBULOX_VERSION
           ": it may play otherwise\n"},
      {{"--replay", dir + "/german.rec", "--check"},
       2,
       "nebulox: " + dir +
           "/german.rec was played in 'de', a language this build does not speak\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {harness::Binary()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.args[1] + (c.args.size() > 2 ? " " + c.args[2] : ""));
    harness::Result r = harness::Exec(argv);
    EXPECT_EQ(r.Code(), c.code) << r.out;
    EXPECT_EQ(r.err, c.err);
  }
  close(reader);
  EXPECT_FALSE(fs::exists(dir + "/here.rec")) << "a game that could not start leaves no recording";
  EXPECT_EQ(harness::ReadFile(dir + "/kept.rec"), "a file of the player's\n")
      << "nor empties a file";
  EXPECT_TRUE(fs::is_symlink(dir + "/link.rec")) << "nor takes the player's link away";
  EXPECT_FALSE(fs::exists(dir + "/nowhere.rec")) << "nor makes a file through it";
}

// The recording's start does not fit: one line, exit 2, and no file left behind.
TEST_F(Recordings, ARecordingWhoseStartCannotBeWrittenLeavesNoFile) {
  TypedMode();  // a Nebulox.ini of kilobytes, which the recording's start holds
  pane->Line("ulimit -f 1");
  pane->Start("--record " + Rec(), "PATH=" + pane->Dir(), "2>" + pane->Dir() + "/err");
  EXPECT_EQ(Ended(), "RC=2 TTY=same");
  EXPECT_EQ(harness::ReadFile(pane->Dir() + "/err"),
            "nebulox: impossible d'\u00E9crire l'enregistrement " + Rec() + " : File too large\n");
  EXPECT_FALSE(fs::exists(Rec()));
}

TEST_F(Recordings, ADiskFullAtTheStartLeavesNoFile) {
  if (geteuid() != 0) GTEST_SKIP() << "a full disk of its own needs root, to mount a small tmpfs";
  const std::string disk = pane->Dir() + "/disk";
  fs::create_directory(disk);
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  struct Unmount {
    std::string at;
    ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
  } unmount{disk};
  {
    std::ofstream fill(disk + "/fill", std::ios::binary);
    const std::string block(4096, 'x');
    while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) && fill.flush()) {
    }
  }
  const std::string rec = disk + "/game.rec";
  pane->Start("--record " + rec, "PATH=" + pane->Dir(), "2>" + pane->Dir() + "/err");
  EXPECT_EQ(Ended(), "RC=2 TTY=same");
  EXPECT_EQ(
      harness::ReadFile(pane->Dir() + "/err"),
      "nebulox: impossible d'\u00E9crire l'enregistrement " + rec + " : No space left on device\n");
  EXPECT_FALSE(fs::exists(rec));
}

}  // namespace
