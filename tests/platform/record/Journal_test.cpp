// The journal of the game in progress, as the player meets it: a game ended from outside at a
// wait is offered at the next start in the same folder, comes back on the screen it was left
// at and plays on as if it had never stopped; the game's own ends leave nothing to offer; a
// journal that is cut, damaged, another version's, or no longer plays as written is never
// half-resumed; two games never write one journal.
#include "platform/record/Journal.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "config/Config.h"
#include "console/LanguageChoice.h"
#include "console/ScanCodes.h"
#include "platform/record/JournaledGame.h"
#include "platform/record/Resume.h"
#include "program/ResumeQuestion.h"
#include "support/ConfigDir.h"
#include "support/RecordedGame.h"
#include "support/TestGame.h"

namespace {

namespace fs = std::filesystem;
using Answer = record::JournaledRun::Answer;
using Step = std::function<void(ScriptFrontend&)>;

// One start of the program in the current folder, on the script front-end.
struct Start {
  ClosableScript script;
  std::string last;             // the last screen shown, as text
  std::vector<uint64_t> shown;  // the screens shown, one per change
  std::vector<std::string> said;
  Answer answer = Answer::kAsk;
  int asked = 0;
  record::RecordingWriter* record = nullptr;  // as with --record
  catalogue::Language speaks =
      *catalogue::LanguageNamed("en");  // the player's, for the journal's lines

  // The program until it exits (its code) or the script has no key left (nothing: as a kill).
  std::optional<int> Play(uint64_t seed = 7) {
    // A hash is kept only when it differs from the last one kept, so screens A, A, B, A leave A,
    // B, A. The text in last is rebuilt at each call and so describes the newest screen only. Rows
    // and columns count from 1.
    script.watch = [this](const Screen& s) {
      uint64_t h = record::FrameHash(s);
      if (shown.empty() || shown.back() != h) shown.push_back(h);
      last.clear();
      for (int r = 1; r <= Screen::kRows; ++r) {
        for (int c = 1; c <= s.Columns(); ++c) last += static_cast<char>(s.At(c, r).ch);
        last += '\n';
      }
    };
    record::JournaledRun run;
    run.version = NEBULOX_VERSION;
    run.seed = seed;
    run.answer = answer;
    // The count tells a test whether the player was asked at all. The question is drawn through
    // the live front-end, so it takes a place of its own in shown, ahead of the screens of the
    // game.
    run.ask = [this](Frontend& live) {
      ++asked;
      DiskFiles disk(Owners::kKept);
      Console con(live, disk);
      return AskToResume(con);
    };
    run.play = [](Console& con, uint64_t s) { PlayGames(con, s); };
    run.setUp = [](Console&) {};
    run.gameFiles = [](Files& files) { return GameFiles(files); };
    run.say = [this](const std::string& line) { said.push_back(line); };
    run.speaks = speaks;
    // The same number at each start, and not the default seed 7, so a seed drawn here cannot vary
    // from one run of the tests to the next.
    run.drawSeed = [] { return uint64_t{99}; };
    run.record = record;
    run.cannotWrite = [](const std::string& reason) {
      return "cannot write the recording: " + reason;
    };
    DiskFiles disk;
    // A script's end arrives as an exception thrown through PlayJournaled. An exit gives its code,
    // 0 included; running out of keys falls through to the empty result below, which is how the
    // tests recognise an interrupted game.
    try {
      record::PlayJournaled(script, disk, run);
    } catch (const ScriptExit& e) {
      return e.code;
    } catch (const ScriptOutOfInput&) {
    }
    return std::nullopt;
  }
  // Hands the script the steps from "from" up to, but not including, "to". It is called before
  // Play, which then uses the keys up. Calls with 0, 4 and 4, 16 split a list of 16 without gap or
  // overlap; "to" must not exceed the list's size, as nothing checks it.
  void Steps(const std::vector<Step>& steps, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) steps[i](script);
  }
};

// Puts the screens of two starts end to end as if there had been one. A resumed game shows again
// the screen it was left at, so a hash equal to the last one is dropped: A, B joined with B, C
// gives A, B, C.
std::vector<uint64_t> Joined(std::vector<uint64_t> a, const std::vector<uint64_t>& b) {
  for (uint64_t h : b)
    if (a.empty() || a.back() != h) a.push_back(h);
  return a;
}

// The text is captured by value because the step is stored in a list and called long after this
// function has returned.
Step Line(std::string text) {
  return [text](ScriptFrontend& s) { s.TypeLine(text); };
}
Step Keys(std::string text) {
  return [text](ScriptFrontend& s) { s.Type(text); };
}
// The character is handed on as -1 when none is given, as for the arrow keys; Escape and Enter
// pass theirs, 27 and 13.
Step Tap(uint8_t scan, int ch = -1) {
  return [scan, ch](ScriptFrontend& s) { s.Tap(scan, ch); };
}

// The journal's name and the "." given for the configuration are both relative, so each start in a
// test shares what the one before left in the current folder. That is how an interruption reaches
// the next start, and why the tests remove or put back files between rounds.
class Journal : public ConfigDirTest {
 protected:
  static bool Exists(const char* name) { return fs::exists(name); }
  static std::string JournalText() { return Slurp(record::kJournalName); }
  // A game interrupted after these steps leaves its journal.
  std::string Interrupted(const std::vector<Step>& steps) {
    Start s;
    s.Steps(steps, 0, steps.size());
    // The optional itself is tested, not the code in it: a game that exited with code 0 holds a
    // value and fails here, since its journal would be gone.
    EXPECT_FALSE(s.Play());
    return JournalText();
  }
};

// The tests below cut this list by position, so adding or removing a step shifts each later cut.
// After 12 steps the last one taken is the line "11", which brings the quit question; the 13th,
// "n", refuses it, and only the closing "11" and "o" leave the game.
const std::vector<Step> kTyped = {
    Line("3"), Line("2"),  Line("10"), Line("13"), Tap(scan::kDown), Tap(scan::kEscape, 27),
    Line("1"), Line("2"),  Line("1"),  Line("15"), Line("6"),        Line("11"),
    Keys("n"), Line("15"), Line("11"), Keys("o")};
// The waits the steps above stop at, by the number of steps taken.
struct Cut {
  const char* wait;
  std::size_t after;
};
const Cut kTypedCuts[] = {{"the briefing's question", 1}, {"the command prompt", 2},
                          {"the help viewer", 4},         {"a command's question", 7},
                          {"the quit question", 12},      {"the prompt after a refusal", 13}};

// The uninterrupted run gives the reference list of screens. Each cut then splits the same keys
// between two starts, and the two lists of screens, joined, must equal the reference.
TEST_F(Journal, AGameEndedAtAnyWaitResumesOnItsScreenAndPlaysOnToTheSameEnd) {
  WriteTypedModeConfig(".");
  Start whole;
  whole.Steps(kTyped, 0, kTyped.size());
  ASSERT_EQ(whole.Play(), 0) << whole.last;
  EXPECT_FALSE(Exists(record::kJournalName)) << "quitting ends the game";
  EXPECT_TRUE(whole.said.empty());

  for (const Cut& cut : kTypedCuts) {
    SCOPED_TRACE(cut.wait);
    Start before;
    before.Steps(kTyped, 0, cut.after);
    ASSERT_FALSE(before.Play());
    ASSERT_TRUE(Exists(record::kJournalName));
    // The mask leaves out the set-id and sticky bits; of the rest, only the owner's read and write
    // may be set, so no other user can read the game or change it.
    EXPECT_EQ(fs::status(record::kJournalName).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    Start after;
    // Answers the resume question, which comes before the game takes its remaining keys. The tests
    // that set kResume have no such key to type.
    after.script.Type("o");
    after.Steps(kTyped, cut.after, kTyped.size());
    ASSERT_EQ(after.Play(), 0);
    EXPECT_EQ(after.asked, 1);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(after.said.empty()) << after.said.front();
    ASSERT_GE(after.shown.size(), 2u);
    EXPECT_EQ(after.shown[1], before.shown.back()) << "the screen it was left at, first of all";
    // The first entry of the second start is the resume question, which the whole run never
    // showed, so it is left out. The next one equals the last screen before the cut and is merged
    // by Joined.
    EXPECT_EQ(Joined(before.shown, {after.shown.begin() + 1, after.shown.end()}), whole.shown);
    EXPECT_FALSE(Exists(record::kJournalName));
  }
}

TEST_F(Journal, AResumedGameInterruptedAgainResumesFromTheLaterWait) {
  WriteTypedModeConfig(".");
  Start whole;
  whole.Steps(kTyped, 0, kTyped.size());
  ASSERT_EQ(whole.Play(), 0);
  std::vector<uint64_t> shown;
  // Four starts take steps 0 to 1, 2 to 6, 7 to 9 and 10 to 15. Only the last reaches the end of
  // the list and exits; each of the others must leave a journal that covers all the starts before
  // it.
  const std::size_t cuts[] = {2, 7, 10, kTyped.size()};
  std::size_t from = 0;
  for (std::size_t to : cuts) {
    Start s;
    s.answer = from == 0 ? Answer::kAsk : Answer::kResume;
    s.Steps(kTyped, from, to);
    std::optional<int> code = s.Play();
    EXPECT_EQ(code.has_value(), to == kTyped.size());
    // No question is shown with kResume, so the entry skipped here is the resumed screen, which
    // the list already ends with.
    shown = from == 0 ? s.shown : Joined(shown, {s.shown.begin() + 1, s.shown.end()});
    from = to;
  }
  EXPECT_EQ(shown, whole.shown);
}

// A journal's lines, but for the wall clock's readings (the real clock's, in a resumed game).
std::vector<std::string> WithoutWallClock(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // Lines that begin with "c " hold the wall clock. Dropping them from both texts keeps the other
  // lines in step, so they can be compared one by one.
  for (std::string line; std::getline(in, line);)
    if (!line.starts_with("c ")) lines.push_back(line);
  return lines;
}

// The resumed game's journal goes on as the uninterrupted game's does, line for line: the same
// calls, the same answers on the same clock, the same screens (only the wall clock is today's).
TEST_F(Journal, AResumedGameWritesTheJournalTheUninterruptedOneWrites) {
  WriteTypedModeConfig(".");
  const std::size_t end = 13;  // at the prompt after the refused quit
  // The two iterators make a vector of the first 13 steps, without the final quit that would
  // remove the journal.
  const std::string whole = Interrupted({kTyped.begin(), kTyped.begin() + end});
  for (std::size_t cut : {1u, 4u, 7u, 12u}) {
    SCOPED_TRACE(cut);
    // The journal of the reference run, or of the round before, would otherwise be found by the
    // next start, whose first typed key would then answer the resume question instead of reaching
    // the game.
    fs::remove(record::kJournalName);
    Start before;
    before.Steps(kTyped, 0, cut);
    ASSERT_FALSE(before.Play());
    Start after;
    after.answer = Answer::kResume;
    // Stops at the same step 13 as the reference run, so that both games are left at the same wait
    // with their journals still on the disk.
    after.Steps(kTyped, cut, end);
    ASSERT_FALSE(after.Play());
    const std::vector<std::string> got = WithoutWallClock(JournalText()),
                                   want = WithoutWallClock(whole);
    // Equal sizes first, because the loop below indexes both lists by the length of one. It then
    // stops at the first line that differs, numbered from 1.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got[i], want[i]) << "line " << i + 1;
  }
}

// With --record the journal is kept as well, and a resumed game's recording holds the whole
// game: the part played before the interruption, then the rest, and it plays again as it was.
TEST_F(Journal, ARecordedGameIsJournaledAndItsResumedRecordingHoldsTheWholeGame) {
  WriteTypedModeConfig(".");
  record::RecordingWriter wholeRecording;
  Start whole;
  whole.record = &wholeRecording;
  whole.Steps(kTyped, 0, kTyped.size());
  ASSERT_EQ(whole.Play(), 0);
  for (std::size_t cut : {1u, 7u, 13u}) {
    SCOPED_TRACE(cut);
    // Each start has a writer of its own. The second begins empty and gets no key from before the
    // cut, so the earlier part of the game can reach it only by way of the journal.
    record::RecordingWriter first, second;
    Start before;
    before.record = &first;
    before.Steps(kTyped, 0, cut);
    ASSERT_FALSE(before.Play());
    ASSERT_TRUE(Exists(record::kJournalName)) << "the recorded game is journaled";
    EXPECT_EQ(first.Written(), JournalText()) << "the recording so far is the journal";

    Start after;
    after.record = &second;
    after.answer = Answer::kResume;
    after.Steps(kTyped, cut, kTyped.size());
    ASSERT_EQ(after.Play(), 0);
    EXPECT_FALSE(Exists(record::kJournalName));
    // The recordings agree but for the wall clock, which the resumed part reads anew. The
    // recording is then parsed and replayed through PlayGames, the same function that played it.
    EXPECT_EQ(WithoutWallClock(second.Written()), WithoutWallClock(wholeRecording.Written()));
    std::string error;
    std::optional<record::Recording> r = record::ParseRecording(second.Written(), error);
    ASSERT_TRUE(r) << error;
    record::ReplayEnd end =
        record::CheckRecording(*r, [](Console& con, uint64_t s) { PlayGames(con, s); });
    EXPECT_EQ(end.result, record::ReplayEnd::kMatches) << end.message;
  }
}

TEST_F(Journal, MenuModeResumesWithTheMenuOpen) {
  const std::vector<Step> steps = {
      Line("3"),        Line("2"),      Tap(scan::kUp),        Tap(scan::kEnter, 13),
      Tap(scan::kDown), Tap(scan::kUp), Tap(scan::kEnter, 13), Tap(scan::kUp)};
  Start whole;
  whole.Steps(steps, 0, steps.size());
  ASSERT_FALSE(whole.Play());
  // The reference run ended for want of keys, not by quitting, and left a journal behind; it must
  // go before the rounds start.
  fs::remove(record::kJournalName);
  for (std::size_t cut : {3u, 5u, 7u}) {
    SCOPED_TRACE(cut);
    Start before;
    before.Steps(steps, 0, cut);
    ASSERT_FALSE(before.Play());
    Start after;
    after.answer = Answer::kResume;
    after.Steps(steps, cut, steps.size());
    ASSERT_FALSE(after.Play());
    EXPECT_EQ(after.asked, 0);
    // All the screens of the second start are joined, with none skipped, because kResume puts no
    // question on the screen.
    EXPECT_EQ(Joined(before.shown, after.shown), whole.shown);
    fs::remove(record::kJournalName);
  }
}

TEST_F(Journal, TheGamesOwnEndsLeaveNothingToOfferAndACloseFromOutsideKeepsIt) {
  WriteTypedModeConfig(".");
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool close;
    bool kept;
  };
  const Case cases[] = {
      {"\"O\" at the quit question", {Line("3"), Line("2"), Line("11"), Keys("o")}, false, false},
      {"exit", {Line("3"), Line("2"), Line("exit")}, false, false},
      {"the window's close button", {Line("3"), Line("2")}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start s;
    s.Steps(c.steps, 0, c.steps.size());
    if (c.close)
      s.script.SetFeeder([&s] {
        // The close is made from inside the feeder, while the game is running, as a window's
        // button would be. The assignment is also the value returned, so the feeder marks the
        // script closed and answers true.
        s.script.Tap(0x2a);  // a Shift, which the game takes as no key
        return s.script.closed = true;
      });
    // Closing from outside ends with code 0 as well, so the exit code cannot tell the cases apart;
    // whether the journal is still there does.
    EXPECT_EQ(s.Play(), 0) << s.last;
    EXPECT_EQ(Exists(record::kJournalName), c.kept);
    if (c.kept) {
      Start again;
      again.answer = Answer::kResume;
      EXPECT_FALSE(again.Play());
      // The last entry of the closed game is its closing screen, so the one before it is the
      // screen to come back to: with five screens shown, that is index 3.
      EXPECT_EQ(again.shown.front(), s.shown[s.shown.size() - 2])
          << "the screen before the closing one";
    }
    fs::remove(record::kJournalName);
  }
}

TEST_F(Journal, BetweenTwoGamesOfARunTheJournalIsEmptyAndTheNextGameWritesItAfresh) {
  record::JournalFile::Refused refused;
  std::string reason;
  auto file = record::JournalFile::Open(record::kJournalName, refused, reason);
  ASSERT_TRUE(file) << reason;
  ScriptFrontend script;
  record::RecordingWriter out;
  std::vector<std::string> said;
  // The front-end gets a bare pointer to the file, which stays owned by the variable above. Being
  // declared earlier, the file is destroyed after the front-end that uses it.
  record::JournalFrontend journal(script, out, file.get(),
                                  [&](const std::string& l) { said.push_back(l); });
  // The order matters: the wait is first put into the recording and flushed, and only then does
  // the journal front-end wait. The comparisons below rely on the file being up to date when this
  // returns.
  auto wait = [&] {
    out.Wait();
    out.Flush(reason);
    journal.Wait(0, false);
  };
  out.Header(NEBULOX_VERSION, 7, std::nullopt, {});
  out.Start();
  wait();
  EXPECT_EQ(JournalText(), out.Written());
  // The game ended: nothing to offer while the play-again question waits.
  journal.InGame(false);
  wait();
  // Only the file is emptied. The writer keeps its whole text and goes on adding waits to it,
  // which is what lets the journal come back complete.
  EXPECT_EQ(JournalText(), "");
  // The next game: the journal again, whole.
  journal.InGame(true);
  wait();
  // The file holds all that was written since the header, including the wait made while it was
  // empty, not just what came after the game went on.
  EXPECT_EQ(JournalText(), out.Written());
  EXPECT_TRUE(said.empty());
}

TEST_F(Journal, NoAndNewSetTheJournalAsideAndAFreshFolderNeverAsks) {
  WriteTypedModeConfig(".");
  Start fresh;
  fresh.script.TypeLine("3");
  EXPECT_FALSE(fresh.Play());
  EXPECT_EQ(fresh.asked, 0);
  const std::string journal = JournalText();
  for (Answer answer : {Answer::kAsk, Answer::kNew}) {
    // The new game of the round before has written its own journal under this name, so the old one
    // is put back for each answer.
    Put(record::kJournalName, journal);
    Start s;
    s.answer = answer;
    if (answer == Answer::kAsk) s.script.Type("n");
    EXPECT_FALSE(s.Play());
    EXPECT_EQ(s.asked, answer == Answer::kAsk ? 1 : 0);
    EXPECT_TRUE(s.said.empty());
    // Declining moves the journal aside byte for byte rather than deleting it. The copy is removed
    // at the end of the round, so that the next one cannot pass on an old file.
    EXPECT_EQ(Slurp("Nebulox.journal.declined"), journal);
    // With kAsk entry 0 is the question and the briefing is entry 1; with kNew nothing is asked
    // and the briefing comes first.
    EXPECT_EQ(s.shown[answer == Answer::kAsk ? 1 : 0], fresh.shown.front())
        << "a new game's briefing";
    fs::remove("Nebulox.journal.declined");
  }
}

TEST_F(Journal, AJournalCutInsideItsLastLinesResumesToItsLastWholeWait) {
  WriteTypedModeConfig(".");
  const std::string journal = Interrupted({Line("3"), Line("2"), Line("10")});
  const std::size_t end = journal.size();
  ASSERT_EQ(record::LastWholeWait(journal), end);
  // One byte short, the final wait no longer counts and the answer falls back to the one before.
  // If waits ended at bytes 900 and 1000, this would give 900, and the loop below would try the
  // cuts 901 to 999.
  const std::size_t last = record::LastWholeWait(std::string_view(journal).substr(0, end - 1));
  ASSERT_GT(last, 0u);
  // The reference is a journal cut exactly at the earlier wait. Any longer cut must resume on the
  // same screen and leave the same file, its incomplete tail discarded.
  Start atLast;
  Put(record::kJournalName, journal.substr(0, last));
  atLast.answer = Answer::kResume;
  ASSERT_FALSE(atLast.Play());
  const std::string afterLast = JournalText();
  ASSERT_EQ(afterLast.substr(0, last), journal.substr(0, last));
  for (std::size_t cut = last + 1; cut < end; ++cut) {
    SCOPED_TRACE(cut);
    Put(record::kJournalName, journal.substr(0, cut));
    Start s;
    s.answer = Answer::kResume;
    ASSERT_FALSE(s.Play());
    EXPECT_TRUE(s.said.empty());
    ASSERT_FALSE(s.shown.empty());
    EXPECT_EQ(s.shown.front(), atLast.shown.front());
    EXPECT_EQ(JournalText(), afterLast) << "cut back to its last wait, and on from there";
  }
}

TEST_F(Journal, AJournalThatDoesNotPlayAsWrittenIsKeptAsideAndANewGameStarts) {
  WriteTypedModeConfig(".");
  const std::string journal = Interrupted({Line("3"), Line("2"), Line("10")});
  Start fresh;
  // Without this the start below would find the journal and ask, and its screens would not be
  // those of a new game.
  fs::remove(record::kJournalName);
  ASSERT_FALSE(fresh.Play());
  // Returns a copy of the journal with the first match replaced. A pattern that is not found fails
  // the test and gives the copy unchanged, because replace would throw on npos.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string bytes = journal;
    std::size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? bytes : bytes.replace(at, from.size(), to);
  };
  // The first key typed, the 3 of the briefing, made a 4.
  std::size_t key = journal.find("\nk ");
  // The piece begins with the newline before the key's line, so the search for its end starts one
  // character later. Keeping that newline ties the replacement to the start of a line.
  std::string three = journal.substr(key, journal.find('\n', key + 1) - key);
  ASSERT_NE(three.find(" 51 a"), std::string::npos) << three;
  std::string four = three;
  // 51 and 52 are the character codes of 3 and 4. The journal stays well formed and of the same
  // length, so the change shows only when the game is played again.
  four.replace(four.find(" 51 a"), 5, " 52 a");
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  };
  const Case cases[] = {
      {"another version's", with(std::string("game ") + NEBULOX_VERSION, "game 0.0.1"),
       "written by Nebulox 0.0.1"},
      {"one key changed", with(three, four), "no longer plays as its journal says"},
      {"damaged", with("\nstart\n", "\nstrat\n"), "it is damaged"},
      {"a stranger's file", "not a journal at all\nw\n", "it is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(record::kJournalName, c.bytes);
    Start s;
    s.answer = Answer::kResume;
    EXPECT_FALSE(s.Play());
    ASSERT_EQ(s.said.size(), 1u);
    EXPECT_NE(s.said[0].find("the interrupted game could not be resumed: "), std::string::npos)
        << s.said[0];
    EXPECT_NE(s.said[0].find(c.why), std::string::npos) << s.said[0];
    EXPECT_NE(s.said[0].find("kept as Nebulox.journal.unresumable"), std::string::npos)
        << s.said[0];
    EXPECT_EQ(Slurp("Nebulox.journal.unresumable"), c.bytes);
    // The whole lists are compared: kResume asks nothing, and the failed attempt must not let a
    // screen of the old game reach the player.
    EXPECT_EQ(s.shown, fresh.shown) << "a new game from its start, nothing of the other shown";
    fs::remove("Nebulox.journal.unresumable");
  }
}

TEST_F(Journal, ItsLinesSpeakThePlayersLanguage) {
  WriteTypedModeConfig(".");
  std::string journal = Interrupted({Line("3")});
  // The first place the version appears is its header line. An older number there is enough to
  // have the journal refused, which makes the program speak its line.
  journal.replace(journal.find(NEBULOX_VERSION), std::string_view(NEBULOX_VERSION).size(), "0.0.1");
  Put(record::kJournalName, journal);
  Start s;
  s.speaks = nullptr;  // French
  s.answer = Answer::kResume;
  EXPECT_FALSE(s.Play());
  ASSERT_EQ(s.said.size(), 1u);
  EXPECT_EQ(
      s.said[0],
      std::string(
          "la partie interrompue n'a pas pu être reprise : il a été écrit par Nebulox 0.0.1, et "
          "voici Nebulox ") +
          NEBULOX_VERSION + " ; elle est gardée sous le nom Nebulox.journal.unresumable");
}

TEST_F(Journal, TwoGamesInOneFolderNeverShareTheJournal) {
  WriteTypedModeConfig(".");
  const std::string journal = Interrupted({Line("3")});
  // The first game still runs: it holds the journal's lock.
  int held = open(record::kJournalName, O_RDWR);
  ASSERT_GE(held, 0);
  // A flock lock belongs to the opened file, not to the process, so the start below meets it as it
  // would another program's although both run in this test. LOCK_NB makes a lock held elsewhere
  // fail at once instead of hanging.
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
  Start second;
  second.Steps({Line("3"), Line("2"), Line("11"), Keys("o")}, 0, 4);
  EXPECT_EQ(second.Play(), 0);
  EXPECT_EQ(second.asked, 0) << "never a resume of a game still running";
  ASSERT_EQ(second.said.size(), 1u);
  EXPECT_EQ(second.said[0],
            "another game plays in this folder: this one keeps no journal and cannot be resumed");
  // The second game was quit, which removes a game's own journal, yet the first game's is
  // untouched.
  EXPECT_EQ(JournalText(), journal);
  close(held);
}

TEST_F(Journal, AFolderWhereTheJournalCannotBeKeptPlaysAsBeforeAndSaysSo) {
  WriteTypedModeConfig(".");
  const std::vector<Step> quit = {Line("3"), Line("2"), Line("11"), Keys("o")};
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* why;
  };
  const Case cases[] = {
      {"a link planted there", [] { fs::create_symlink("elsewhere", record::kJournalName); },
       "it is a symbolic link"},
      {"a folder in its place", [] { fs::create_directory(record::kJournalName); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    Start s;
    s.Steps(quit, 0, quit.size());
    EXPECT_EQ(s.Play(), 0);
    ASSERT_EQ(s.said.size(), 1u);
    EXPECT_NE(s.said[0].find("cannot keep the journal Nebulox.journal ("), std::string::npos)
        << s.said[0];
    EXPECT_NE(s.said[0].find(c.why), std::string::npos) << s.said[0];
    // The link leads to a name that does not exist, so writing through it would have created that
    // file.
    EXPECT_FALSE(fs::exists("elsewhere")) << "nothing written through the link";
    // Removes the link itself, not what it points to, or the empty folder, and so clears the name
    // for the next case.
    fs::remove(record::kJournalName);
  }
  // Permission bits do not stop root from writing, so the unwritable folder can be tried only as
  // another user, while giving a file to another owner needs root.
  if (geteuid() != 0) {
    // A folder the player cannot write in.
    fs::permissions(".", fs::perms::owner_write, fs::perm_options::remove);
    Start s;
    s.Steps(quit, 0, quit.size());
    EXPECT_EQ(s.Play(), 0);
    // Restored before the ASSERT, which returns from the test when it fails and would leave behind
    // a folder that cannot be cleaned up.
    fs::permissions(".", fs::perms::owner_write, fs::perm_options::add);
    ASSERT_EQ(s.said.size(), 1u);
    EXPECT_NE(s.said[0].find("Permission denied"), std::string::npos) << s.said[0];
  } else {
    // Another user's journal, as root sees it.
    Put(record::kJournalName, "");
    ASSERT_EQ(chown(record::kJournalName, 65534, 65534), 0);
    Start s;
    s.Steps(quit, 0, quit.size());
    EXPECT_EQ(s.Play(), 0);
    ASSERT_EQ(s.said.size(), 1u);
    EXPECT_NE(s.said[0].find("it belongs to another user"), std::string::npos) << s.said[0];
    EXPECT_TRUE(fs::exists(record::kJournalName)) << "another's file is left alone";
  }
}

TEST_F(Journal, AFullDiskGivesTheJournalUpOnceAndTheGamePlaysOn) {
  WriteTypedModeConfig(".");
  const std::string journal = Interrupted({Line("3"), Line("2")});
  fs::remove(record::kJournalName);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Room for the briefing, not for the play screen.
  small.rlim_cur = journal.size() - 10;
  // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it leaves the
  // write to fail with "File too large", the error the game has to report.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  Start s;
  s.Steps({Line("3"), Line("2"), Line("10"), Line("15"), Line("11"), Keys("o")}, 0, 6);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::optional<int> code = s.Play();
  // The limit and the handler are put back before any check, since both hold for the whole test
  // program and a failed ASSERT would leave them in force.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(code, 0);
  // Several waits follow the failed write, yet the player is told once and the game still exits
  // normally.
  ASSERT_EQ(s.said.size(), 1u);
  EXPECT_EQ(s.said[0],
            "this game cannot be resumed after an interruption: cannot write Nebulox.journal: File "
            "too large");
  EXPECT_TRUE(!Exists(record::kJournalName) || JournalText().empty())
      << "no stale journal to offer";
}

// A run of three games whose missions last one turn; the second is played on after the
// play-again question, its first answer typed ahead with the "o".
const std::vector<Step> kRun = {Line("3"),
                                Line("2"),
                                Line("15"),
                                Keys(" "),
                                [](ScriptFrontend& s) { s.TypeAhead("o4\n"); },
                                Line("3"),
                                Line("10"),
                                Line("13"),
                                Tap(scan::kDown),
                                Tap(scan::kEscape, 27),
                                Line("6"),
                                Line("15"),
                                Keys(" "),
                                Keys("o"),
                                Line("5"),
                                Line("4"),
                                Line("10"),
                                Line("11"),
                                Keys("o")};
// The fifth step types "o4" and Enter at once: the "o" accepts another game, and the rest is
// already waiting when the second game begins.
constexpr std::size_t kSecondGame = 5;  // the steps of the first game and the question

void WriteShortMissionConfig() {
  TestGame t;
  t.g.settings.Commande_Affichage = 1;
  // The end is set one past the start, which makes the mission last a single turn. The settings
  // must be changed before WriteConfig, which writes them out for the starts to read.
  t.g.settings.FinGame = static_cast<uint16_t>(t.g.settings.DebutGame + 1);
  WriteConfig(t.g);
}

// Each game of a run is journaled on its own: an interruption during a later game leaves a
// journal of that game alone, which brings it back on its screen, plays on as the uninterrupted
// run did (into the next game), writes the journal that run writes, and never goes through the
// games before it again.
TEST_F(Journal, ALaterGameOfARunResumesWithoutTheGamesBeforeIt) {
  WriteShortMissionConfig();
  record::RecordingWriter wholeRecording;
  Start whole;
  whole.record = &wholeRecording;
  whole.Steps(kRun, 0, kRun.size());
  ASSERT_EQ(whole.Play(), 0) << whole.last;
  std::string error;
  std::optional<record::Recording> wholeRun =
      record::ParseRecording(wholeRecording.Written(), error);
  ASSERT_TRUE(wholeRun) << error;
  EXPECT_FALSE(wholeRun->continues) << "the recording holds the whole run";
  EXPECT_EQ(
      record::CheckRecording(*wholeRun, [](Console& con, uint64_t s) { PlayGames(con, s); }).result,
      record::ReplayEnd::kMatches);

  // Leaves out the final "o", so the run stops at the quit question with its last game's journal
  // still on the disk.
  const std::string uninterrupted = Interrupted({kRun.begin(), kRun.end() - 1});
  // The cuts are 5, 7, 9 and 16 of the 19 steps: the start of the second game, two waits within
  // it, and one in the third.
  for (std::size_t cut : {kSecondGame, kSecondGame + 2, kSecondGame + 4, kRun.size() - 3}) {
    SCOPED_TRACE(cut);
    fs::remove(record::kJournalName);
    record::RecordingWriter firstPart, secondPart;
    Start before;
    before.record = &firstPart;
    before.Steps(kRun, 0, cut);
    ASSERT_FALSE(before.Play());
    const std::string journal = JournalText();
    std::optional<record::Recording> r = record::ParseRecording(journal, error);
    ASSERT_TRUE(r) << error;
    ASSERT_TRUE(r->continues);
    // The first 14 steps end with the "o" that accepts the third game, so cuts below 14 fall in
    // game 2 and the cut at 16 in game 3.
    EXPECT_EQ(r->continues->game, cut < kRun.size() - 5 ? 2u : 3u);
    EXPECT_EQ(journal.rfind("nebulox-recording 2\n", 0), 0u);
    if (r->continues->game == 2) {
      // 52 and 13 are the codes of "4" and Enter, the part of the typed-ahead "o4" that the
      // question did not use. It was typed during the first game, so the second game's journal has
      // to carry it over.
      EXPECT_NE(journal.find("\ncarry typed 52 13\n"), std::string::npos)
          << "the answer typed ahead";
    }
    // Polls are counted through the whole run, not from zero for each game. A key of an earlier
    // game would therefore lie below the count at which this game began.
    for (const record::RecordedKey& k : r->keys)
      EXPECT_GE(k.poll, r->continues->polls) << "a key of the first game";
    for (const record::RecordedFrame& f : r->frames)
      EXPECT_GE(f.present + 1, r->continues->presents);
    // Unlike the journal, the recording still starts at the first game, so the two texts differ
    // from the second game on.
    EXPECT_EQ(firstPart.Written().find("nebulox-recording 2"), std::string::npos)
        << "the recording holds the run";

    Start after;
    after.record = &secondPart;
    after.answer = Answer::kResume;
    // Stops one step short of the quit, as the reference did, so that a journal remains to be
    // compared line by line.
    after.Steps(kRun, cut, kRun.size() - 1);
    ASSERT_FALSE(after.Play());
    EXPECT_TRUE(after.said.empty()) << after.said.front();
    ASSERT_GE(after.shown.size(), 1u);
    EXPECT_EQ(after.shown.front(), before.shown.back())
        << "the screen it was left at, first of all";
    const std::vector<uint64_t> joined = Joined(before.shown, after.shown);
    // The last step is never taken, so the joined screens are only the beginning of the whole
    // run's. The size is checked first because std::equal is given no end for the second list.
    ASSERT_LE(joined.size(), whole.shown.size());
    EXPECT_TRUE(std::equal(joined.begin(), joined.end(), whole.shown.begin()))
        << "the screens of the run";
    const std::vector<std::string> got = WithoutWallClock(JournalText()),
                                   want = WithoutWallClock(uninterrupted);
    // The journal the uninterrupted run writes.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got[i], want[i]) << "line " << i + 1;
    // The resumed game's recording starts at that game and plays again as it was.
    std::optional<record::Recording> resumed = record::ParseRecording(secondPart.Written(), error);
    ASSERT_TRUE(resumed) << error;
    EXPECT_TRUE(resumed->continues);
    record::ReplayEnd end =
        record::CheckRecording(*resumed, [](Console& con, uint64_t s) { PlayGames(con, s); });
    EXPECT_EQ(end.result, record::ReplayEnd::kMatches) << end.message;
  }
}

// A journal of the whole run, as an earlier build wrote it, still brings the later game back.
TEST_F(Journal, AJournalOfTheWholeRunStillResumesItsLaterGame) {
  WriteShortMissionConfig();
  Start whole;
  whole.Steps(kRun, 0, kRun.size());
  ASSERT_EQ(whole.Play(), 0);
  const std::size_t cut = kSecondGame + 3;
  record::RecordingWriter run;
  Start before;
  before.record = &run;
  // Eight steps: the first game, then three steps into the second. The recorder's text, which
  // covers both games, then replaces the journal of the second game alone.
  before.Steps(kRun, 0, cut);
  ASSERT_FALSE(before.Play());
  Put(record::kJournalName, run.Written());
  Start after;
  after.answer = Answer::kResume;
  after.Steps(kRun, cut, kRun.size());
  ASSERT_EQ(after.Play(), 0);
  EXPECT_TRUE(after.said.empty()) << after.said.front();
  // Resuming from the longer journal must add no screen of the first game; otherwise the joined
  // list would no longer match the uninterrupted run.
  EXPECT_EQ(Joined(before.shown, after.shown), whole.shown);
}

}  // namespace
