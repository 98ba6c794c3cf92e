/*
 * Reads a clock time typed in the message area, arms the console's alarm with it and shows a
 * blinking notice when it rings. AlarmCommand passes the console a callback that runs AlarmRings.
 * The callback holds a reference to the GameState, which must therefore outlive the armed alarm.
 */
#include "screens/Alarm.h"

#include <cstdint>
#include <string>

#include "console/Numbers.h"
#include "console/Palette.h"
#include "console/Text.h"
#include "screens/Looks.h"
#include "screens/Messages.h"

namespace {
// A part of the typed time, read as a whole number and kept to 8 bits (no number: 0).
uint8_t TimePart(std::string_view text) {
  return static_cast<uint8_t>(IntegerValue(text).value_or(0));
}
}  // namespace

void AlarmCommand(GameState& g) {
  Console& con = g.con;
  ClearMessageArea(g);
  con.MoveCursor(1, 11);
  con.SetForeground(kLightGrey);
  con.WriteText(con.Say(Tr("col 34", "Heure de l'alarme : (xx:yy) "_cp)));
  con.SetForeground(kYellow);
  std::string s = con.ReadLine();
  std::size_t colon = s.find(':');
  uint8_t hours = 0, minutes;
  // Without a colon the whole answer counts as minutes: 45 arms 0:45, while 7:30 arms 7:30.
  if (colon == std::string::npos) {
    minutes = TimePart(s);
  } else {
    hours = TimePart(std::string_view(s).substr(0, colon));
    minutes = TimePart(std::string_view(s).substr(colon + 1));
  }
  AlarmHook before = con.ArmAlarm(hours, minutes, 0, [&g] { AlarmRings(g); });
  // Only the first arming stores the returned hook; later ones leave SavedAlarmHandler alone.
  if (!g.AlarmUsed) {
    g.SavedAlarmHandler = std::move(before);
    g.AlarmUsed = 1;
  }
  con.SetForeground(kLightGrey);
  SetPendingMessage(g, g.con.Say(Tr("col 40 centred", "Alarme On"_cp)));
  g.TurnUsed = 0;
}

void AlarmRings(GameState& g) {
  Console& con = g.con;
  con.DisarmAlarm();
  ClearMessageArea(g);
  UseLook(con, look::kAlarm);
  WriteCentred(g, 12, con.Say(Tr("col 40 centred", "Il est l'heure demandée"_cp)));
  con.Pause(300);
}
