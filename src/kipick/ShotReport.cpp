/*
 * Writes a held shot as three lines: who fired what, the shield, the other energy. WriteIn changes
 * the foreground and leaves it changed, so each piece names its own colour.
 */
#include "kipick/ShotReport.h"

#include "console/Numbers.h"
#include "console/Text.h"

namespace kipick {

void WriteIn(GameState& g, int fg, std::string_view text) {
  g.con.SetForeground(fg);
  g.con.WriteText(text);
}

void ReportShotAbsorbed(GameState& g, std::string_view shooter, std::string_view what,
                        catalogue::MarkedText shieldLabel, catalogue::MarkedText energyLabel) {
  g.con.MoveCursor(1, 11);
  WriteIn(g, kLightGrey, shooter);
  // TRANSLATORS: after the shooter ("Kipick au (3-4) "), before the shot's strength or " torpille".
  WriteIn(g, kBlue, g.con.Say(Tr("col 12", "tire avec "_cp)));
  WriteIn(g, kLightBlue, what);
  g.con.WriteNewLine();
  // Replaces the light blue left by WriteIn, so the two labels start from light grey.
  g.con.SetForeground(kLightGrey);
  g.con.WriteSaid(shieldLabel, {{NumberText(static_cast<uint16_t>(g.ShieldEnergy)), kMagenta}});
  g.con.WriteNewLine();
  g.con.WriteSaid(energyLabel, {{NumberText(static_cast<uint16_t>(g.OtherEnergy)), kLightMagenta}});
}

}  // namespace kipick
