// The looks of the game's screens, named by what they are for: a reader sees "the highlight",
// not "yellow on cyan", and a look changes here once. Two roles may share colours.
#pragma once
#include "console/Palette.h"
#include "console/Screen.h"

struct Look {
  int fg;
  int bg;
};

namespace look {

inline constexpr Look kPlainText{kLightGrey, kBlack};
inline constexpr Look kLitCell{kBlack, kLightGrey};
inline constexpr Look kDarkCell{kLightGrey, kBlack};
// The chosen option of a menu or a two-option question.
inline constexpr Look kHighlight{kYellow, kCyan};
// The open menu's title.
inline constexpr Look kMenuTitle{kYellow, kGreen};
// The shooter's cell and the torpedo in flight.
inline constexpr Look kFiring{kGreen, kRed};
// The cell a laser aims at.
inline constexpr Look kTargeted{kYellow, kGreen};
// A blast's flash over a cell.
inline constexpr Look kBlastFlash{kYellow, kCyan};
inline constexpr Look kExplosion{kLightRed, kBrown};
// A Kipick's collision: the Kipick, then what it ran into.
inline constexpr Look kCollidingKipick{kLightMagenta, kBlack};
inline constexpr Look kCollisionObstacle{kMagenta, kGreen};
// The clock below the sector view.
inline constexpr Look kClock{kCyan, kBlack};
// The row-24 indicator of a weapon, ready or recharging.
inline constexpr Look kReady{kYellow, kGreen};
inline constexpr Look kRecharging{kYellow, kRed};
// The pending message at the command prompt, and after a Kipick's action.
inline constexpr Look kPromptMessage{kYellow, kBlue};
inline constexpr Look kKipickMessage{kLightBlue, kBlack};
// A device damaged or the chart memory wiped; a device repaired.
inline constexpr Look kDamageNews{Blinking(kLightMagenta), kBlack};
inline constexpr Look kRepairNews{Blinking(kLightBlue), kBlack};
inline constexpr Look kAlarm{Blinking(kLightRed), kBlack};
inline constexpr Look kComputerTitle{Blinking(kLightGreen), kRed};
// A Kipick's sector coordinates in the computer's list.
inline constexpr Look kCoordinates{kBlack, kLightGrey};

}  // namespace look

inline void UseLook(Screen& screen, Look l) {
  screen.SetColours(l.fg, l.bg);
}
