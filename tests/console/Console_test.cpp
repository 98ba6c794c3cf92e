/*
 * Plays scripted keys and direct calls against a console, then checks the screen cells and the key
 * events that come back. A TestGame supplies the console as t.con, the scripted keys and their
 * clock as t.script, and the cells through At and Row. Keys are scripted before the call that
 * reads them, since a read with nothing left to come throws ScriptOutOfInput instead of waiting.
 * Columns and rows count from 1, column first, and script times are in milliseconds. The last test
 * adds a small catalogue to follow coloured values through a translation.
 */
#include "console/Console.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "console/ScanCodes.h"
#include "console/Text.h"
#include "support/TestGame.h"

namespace {

TEST(Screen, WrapsAfterTheLastColumnAndScrollsFromTheBottomRow) {
  TestGame t;
  t.con.MoveCursor(39, 25);
  t.con.WriteText("ab");
  // 'b' fills column 40 of the bottom row: the cursor wraps and the screen scrolls up.
  EXPECT_EQ(t.At(39, 24).ch, 'a');
  EXPECT_EQ(t.At(40, 24).ch, 'b');
  EXPECT_EQ(t.At(1, 25), (Cell{' ', 7, 0, false}));
  EXPECT_EQ(t.con.CursorColumn(), 1);
  EXPECT_EQ(t.con.CursorRow(), 25);
}

TEST(Screen, CursorOutsideTheScreenIsIgnored) {
  TestGame t;
  t.con.MoveCursor(5, 6);
  // One position just past each edge of the 40 by 25 screen; a refused move leaves both
  // coordinates alone instead of clamping them.
  for (auto [c, r] : std::vector<std::pair<int, int>>{{0, 1}, {41, 1}, {1, 0}, {1, 26}}) {
    t.con.MoveCursor(c, r);
    EXPECT_EQ(t.con.CursorColumn(), 5);
    EXPECT_EQ(t.con.CursorRow(), 6);
  }
}

TEST(Screen, ColoursAboveTheirRange) {
  struct Case {
    int fg, bg;
    uint8_t wantFg, wantBg;
    bool blink;
  };
  // The foreground keeps its low four bits and blinks when above 15: 131 is 8 * 16 + 3, so it
  // shows 3 and blinks although its 16 bit is clear. The background keeps its low three bits, so
  // 11 gives 3 and 8 gives 0.
  for (Case c : {Case{131, 11, 3, 3, true}, Case{140, 12, 12, 4, true}, Case{15, 8, 15, 0, false},
                 Case{16, 7, 0, 7, true}}) {
    TestGame t;
    t.con.SetForeground(c.fg);
    t.con.SetBackground(c.bg);
    t.con.WriteChar('x');
    EXPECT_EQ(t.At(1, 1), (Cell{'x', c.wantFg, c.wantBg, c.blink})) << c.fg << "/" << c.bg;
  }
}

TEST(Screen, ModeChangeClearsHomesAndResetsColoursAndFont) {
  TestGame t;
  t.con.SetForeground(14);
  t.con.SetBackground(1);
  t.con.WriteText("hello");
  t.con.DefineGlyph(220, Glyph{1, 2, 3});
  t.con.SetScreenMode(80);
  EXPECT_EQ(t.con.Columns(), 80);
  EXPECT_EQ(t.At(1, 1), (Cell{' ', 7, 0, false}));
  EXPECT_EQ(t.con.CursorColumn(), 1);
  EXPECT_FALSE(t.con.GlyphRedefined(220));
  // The cleared cells alone would not show that the current colour was reset too; a fresh
  // character does.
  t.con.WriteChar('z');
  EXPECT_EQ(t.At(1, 1).fg, 7);
}

TEST(Keyboard, EachPressAndReleaseIsAnEvent) {
  TestGame t;
  t.script.Tap(scan::kDown);
  t.script.Tap(scan::kDown);
  t.script.Tap(scan::kEnter, 13);
  std::vector<int> seen;
  // Three taps make six events, as a release is the press code plus 128: 80 then 208, 28 then 156.
  // The release between the two Down taps is what tells them apart.
  for (int i = 0; i < 6; ++i) {
    t.con.WaitAnyKey();
    seen.push_back(t.con.LastKeyEvent());
  }
  EXPECT_EQ(seen, (std::vector<int>{80, 208, 80, 208, 28, 156}));
}

TEST(Keyboard, KeysArrivingTogetherAreStillSeenOneByOne) {
  TestGame t;
  // A terminal may hand over several keys in one read: each press, and the release made for
  // the tap before it, is still an event of its own.
  for (uint8_t key : {scan::kRight, scan::kDown, scan::kEscape}) t.script.TapAt(100, key);
  t.con.Pause(5);
  std::vector<int> seen;
  for (int i = 0; i < 6; ++i) {
    t.con.WaitAnyKey();
    seen.push_back(t.con.LastKeyEvent());
  }
  EXPECT_EQ(seen, (std::vector<int>{77, 205, 80, 208, 1, 129}));
}

TEST(Keyboard, AWaitForTheNextKeyEventTakesATapsReleaseAtOnce) {
  TestGame t;
  t.script.Tap(scan::kDown);
  t.con.WaitAnyKey();
  EXPECT_EQ(t.con.LastKeyEvent(), 80);
  t.con.WaitAnyKey();
  EXPECT_EQ(t.con.LastKeyEvent(), 208);
  EXPECT_EQ(t.script.Now(), 0) << "the answer to the press waited for the made-up release";
}

TEST(Keyboard, ATapDuringAPauseLeavesItsRelease) {
  TestGame t;
  t.script.TapAt(100, scan::kEscape, 27);
  t.con.Pause(50);
  // The last event and the queue of typed keys are separate: the event has moved on to the
  // release, 1 + 128, while character 27 still waits for GetKey.
  EXPECT_EQ(t.con.LastKeyEvent(), 129);
  EXPECT_TRUE(t.con.KeyAvailable());
  EXPECT_EQ(t.con.GetKey(), 27);
}

TEST(Keyboard, ALoopThatOnlyReadsSeesEveryEventAtItsTimeAndSleepsBetween) {
  TestGame t;
  t.script.PressAt(1000, scan::kUp);
  t.script.PressAt(1300, scan::kLeft);  // a second arrow while the first is held
  t.script.ReleaseAt(1500, scan::kUp);
  t.script.ReleaseAt(1600, scan::kLeft);
  std::vector<std::pair<int, int64_t>> seen;
  int reads = 0;
  // Taken before the loop, so that the state at the start is not recorded as an event.
  uint8_t last = t.con.LastKeyEvent();
  while (seen.size() < 4) {
    t.con.FlushKeys();
    uint8_t key = t.con.LastKeyEvent();
    ++reads;
    if (key != last) seen.emplace_back(key, t.script.Now());
    last = key;
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int, int64_t>>{
                      {72, 1000}, {75, 1300}, {200, 1500}, {203, 1600}}));
  // Four events within eight reads leave about two reads for each, so FlushKeys has to let time
  // pass up to the next change.
  EXPECT_LE(reads, 8) << "the loop read again while nothing could have changed";
}

TEST(Keyboard, ALoopThatOnlyReadsStillHearsTheAlarmOnTime) {
  TestGame t;
  t.script.SetWallClock(7, 29, 50);
  int64_t rang = -1;
  // From 7:29:50 to 7:30:00 is ten seconds, hence 10000. The Escape at 60000 just ends the loop,
  // long after the alarm is due.
  t.con.ArmAlarm(7, 30, 0, [&] { rang = t.script.Now(); });
  t.script.TapAt(60000, scan::kEscape, 27);
  while (t.con.LastKeyEvent() != scan::kEscape + scan::kRelease) t.con.FlushKeys();
  EXPECT_EQ(rang, 10000);
}

TEST(Keyboard, ReadLineEditsAndEchoes) {
  TestGame t;
  t.con.SetForeground(15);
  t.script.Type("12x");
  t.script.Tap(scan::kBackspace, 8);
  t.script.Tap(scan::kEscape, 27);
  t.script.TypeLine("3");
  EXPECT_EQ(t.con.ReadLine(), "123");
  // The 3 overwrites the column where the erased x stood, and the blank after it shows that Escape
  // echoed nothing.
  EXPECT_EQ(t.Row(1).substr(0, 4), "123 ");
  EXPECT_EQ(t.At(1, 1).fg, 15);
}

TEST(Keyboard, RunningOutOfInputFails) {
  TestGame t;
  EXPECT_THROW(t.con.ReadLine(), ScriptOutOfInput);
}

TEST(Alarm, RingsInsideAPauseAndInsideALineInput) {
  TestGame t;
  t.script.SetWallClock(7, 29, 59);
  int rings = 0;
  t.con.ArmAlarm(7, 30, 0, [&] { ++rings; });
  t.con.Pause(50);
  EXPECT_EQ(rings, 0);
  // The first pause stops short of the one second left before 7:30:00; the two together, 110, go
  // past it.
  t.con.Pause(60);
  EXPECT_EQ(rings, 1);
  t.con.ArmAlarm(7, 30, 3, [&] { ++rings; });
  // Enter comes five seconds on, after the alarm at 7:30:03, so the second ring has to happen
  // while ReadLine is still waiting.
  t.script.TapAt(t.script.Now() + 5000, scan::kEnter, 13);
  EXPECT_EQ(t.con.ReadLine(), "");
  EXPECT_EQ(rings, 2);
}

// A translation that puts the values the other way round: each keeps its colour, the words keep
// the foreground the text began in, blinking included, and that foreground is current again after.
TEST(Console, ASaidTextKeepsEachValuesColourWhereverTheTranslationPutsIt) {
  static constexpr auto kEntries = catalogue::Sorted(std::array<catalogue::Entry, 1>{{
      {"col 40 %=3", "%1$s contre %2$s"_cp, "%2$s vs %1$s"},
  }});
  const catalogue::Catalogue xx{"xx", kEntries, {}};
  struct Case {
    catalogue::Language language;
    const char* text;
    std::vector<int> colours;  // of each column
  };
  constexpr int kWords = 16 + 2;  // blinking green
  for (const Case& c :
       {Case{nullptr,
             "ab contre cd",
             {4, 4, kWords, kWords, kWords, kWords, kWords, kWords, kWords, kWords, 1, 1}},
        Case{&xx, "cd vs ab", {1, 1, kWords, kWords, kWords, kWords, 4, 4}}}) {
    TestGame t;
    t.con.SetLanguage(c.language);
    t.con.MoveCursor(1, 3);
    t.con.SetForeground(kWords);
    // The values are given in the order of their numbers, not of their places on screen: with xx,
    // %2$s comes first, so "cd" takes columns 1 and 2 in colour 1 and "ab" ends the text in colour
    // 4.
    t.con.WriteSaid(Tr("col 40 %=3", "%1$s contre %2$s"_cp), {{"ab", 4}, {"cd", 1}});
    EXPECT_EQ(t.con.RowText(3).substr(0, std::string(c.text).size()), c.text);
    for (std::size_t i = 0; i < c.colours.size(); ++i) {
      const Cell& cell = t.At(static_cast<int>(i) + 1, 3);
      // A cell stores blinking apart from its colour; adding 16 back makes it comparable with
      // kWords.
      EXPECT_EQ(cell.fg + (cell.blink ? 16 : 0), c.colours[i]) << "column " << i + 1;
    }
    EXPECT_EQ(t.con.Foreground(), 2);
    EXPECT_TRUE(t.con.Blinking());
  }
}

}  // namespace
