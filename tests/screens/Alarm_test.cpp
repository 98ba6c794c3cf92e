/*
 * Checks the alarm on the scripted clock, with no real waiting: typed times are measured by
 * stepping that clock until the alarm's text appears on row 12, and a second test lets it ring in
 * the middle of a line input.
 */
#include "screens/Alarm.h"

#include <gtest/gtest.h>

#include "console/Cp437.h"
#include "console/ScanCodes.h"
#include "support/TestGame.h"

namespace {

// Arms the alarm with the typed time and tells after how many seconds it rings (-1: not in a day).
int RingsAfter(const char* typed) {
  TestGame t;
  t.script.SetWallClock(0, 0, 0);
  t.script.TypeLine(typed);
  AlarmCommand(t.g);
  EXPECT_EQ(t.g.PendingMessage.text, "Alarme On");
  int64_t armedAt = t.script.Now();
  for (int s = 0; s <= 86400; s += 60) {
    // Pause counts hundredths of a second, so each pass is one minute, matching the step of s.
    t.con.Pause(6000);
    if (t.Row(12).find("Il est l") != std::string::npos)
      return static_cast<int>((t.script.Now() - armedAt) / 1000 / 60 * 60);
  }
  return -1;
}

TEST(Alarm, TypedTimes) {
  struct Case {
    const char* typed;
    int minutes;
  };
  // Unreadable text counts as 0:00, which is the current time, so it rings a full day later; "7:30
  // " keeps its hour but loses its minutes.
  for (Case c :
       {Case{"7:30", 7 * 60 + 30}, Case{"7: 30", 7 * 60 + 30}, Case{"45", 45},
        Case{"07h30", 24 * 60}, Case{"7:30 ", 7 * 60}, Case{"", 24 * 60}, Case{"exit", 24 * 60}}) {
    EXPECT_EQ(RingsAfter(c.typed), c.minutes * 60) << c.typed;
  }
}

TEST(Alarm, RingsOnceDuringALineInputWhichThenGoesOn) {
  TestGame t;
  t.script.SetWallClock(7, 29, 0);
  t.script.TypeLine("7:30");
  AlarmCommand(t.g);
  t.con.MoveCursor(1, 12);
  // The alarm is due 60 s in, so this key lands just after it rings.
  t.script.TapAt(t.script.Now() + 61000, ScanCodeOfChar('4'), '4');
  t.script.TapAt(t.script.Now() + 63000, scan::kEnter, 13);
  t.script.TapAt(t.script.Now() + 64500, ScanCodeOfChar('2'), '2');
  t.script.TapAt(t.script.Now() + 65000, scan::kEnter, 13);
  EXPECT_EQ(t.con.ReadLine(), "4");
  EXPECT_EQ(t.Row(12).substr(8, 24), "Il est l'heure demandée");
  EXPECT_EQ(t.At(9, 12), (Cell{'I', 12, 0, true}));
  EXPECT_EQ(t.con.ReadLine(), "2");
  EXPECT_TRUE(t.g.AlarmUsed);
}

}  // namespace
