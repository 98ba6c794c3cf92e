// The message-area lines a Kipick's shot leaves when the Endurci's shield holds it.
#pragma once
#include <string_view>

#include "console/Palette.h"
#include "console/Text.h"
#include "core/GameState.h"

namespace kipick {

void WriteIn(GameState& g, int fg, std::string_view text);
// What a Kipick does in the report of its shot that breaks through the shield.
// TRANSLATORS: in red, after the Kipick's sector.
inline constexpr catalogue::MarkedText kFires = Tr("col 6", "tire"_cp);
// From (1, 11): the shooter and "tire avec " + what, then the shield and the other energy
// under their labels (each %s the value), all of them in the console's language but what. The
// caller has cleared the area and taken the hit off the shield.
void ReportShotAbsorbed(GameState& g, std::string_view shooter, std::string_view what,
                        catalogue::MarkedText shieldLabel, catalogue::MarkedText energyLabel);

}  // namespace kipick
