/*
 * Settles a strike on the ship by comparing its strength with ShieldEnergy: the shield either pays
 * for it all or gives way. HitEndurci both announces and settles a strike, while ShieldBreach only
 * settles one, so the Kipick laser can use it under its own announcement.
 */
#include "hazards/EndurciHits.h"

#include <string>

#include "console/Numbers.h"
#include "console/Palette.h"
#include "console/Text.h"
#include "core/Saturate.h"
#include "screens/Looks.h"
#include "screens/Messages.h"

namespace {

void Absorbed(GameState& g, uint16_t strength, catalogue::MarkedText cause) {
  Console& con = g.con;
  ClearMessageArea(g);
  // HitEndurci has checked that the shield covers the strength, so this cannot go below 0. It is
  // done before the text so that the player sees what is left.
  g.ShieldEnergy = static_cast<int16_t>(g.ShieldEnergy - strength);
  con.MoveCursor(1, 11);
  con.SetForeground(kLightGrey);
  // TRANSLATORS: %s, in light blue, is what struck ("Choc ", "an Asteroid").
  con.WriteSaid(Tr("col 40 %=16", "Bouclier contre %s"_cp), {{con.Say(cause), kLightBlue}});
  con.WriteNewLine();
  con.WriteSaid(kShieldAt, {{NumberText(static_cast<uint16_t>(g.ShieldEnergy)), kMagenta}});
  con.WriteNewLine();
  con.WriteSaid(kEnergyAt, {{NumberText(static_cast<uint16_t>(g.OtherEnergy)), kLightMagenta}});
  con.WriteNewLine();
  con.SetForeground(kLightGrey);
  con.Pause(g.settings.Wait);
}

void Breached(GameState& g, uint16_t strength, catalogue::MarkedText cause) {
  Console& con = g.con;
  ClearMessageArea(g);
  con.MoveCursor(1, 11);
  con.SetForeground(kLightGrey);
  // TRANSLATORS: %1$s is what struck ("Choc ", "an Asteroid"), %2$s its strength, in red.
  con.WriteSaid(Tr("col 40 %=16,5", "Bouclier Contre %1$s : %2$s"_cp),
                {{con.Say(cause), kLightGrey}, {NumberText(strength), kRed}});
  con.WriteNewLine();
  // Called after the announcement because it writes its own news on row 12, below it.
  ShieldBreach(g, strength);
  UseLook(con, look::kPlainText);
  con.Pause(g.settings.Wait);
}

// Needs a strength above ShieldEnergy, so that the excess is positive. Strength 300 against a
// shield of 120 leaves 180: the device gains 0 to 44 months, OtherEnergy loses 180 and the shield
// is left at 1.
void DamageDevice(GameState& g, uint16_t strength, int k) {
  // In 32 bits: a strength of 65535 against a negative shield does not fit a word.
  int32_t excess = int32_t{strength} - g.ShieldEnergy;
  uint8_t device = g.DamageableDevices[k];
  g.DeviceDamage[device] =
      static_cast<uint16_t>(g.DeviceDamage[device] + g.Random(static_cast<uint32_t>(excess)) / 4);
  g.OtherEnergy = SaturateInt16(int64_t{g.OtherEnergy} - excess);
  g.ShieldEnergy = 1;
  UseLook(g.con, look::kDamageNews);
  // Shows the device's whole waiting time, including months left from earlier hits.
  WriteCentred(g, 12, DeviceDamageText(g.con, device, g.DeviceDamage[device]));
}

}  // namespace

void HitEndurci(GameState& g, uint16_t strength, catalogue::MarkedText cause) {
  // A strike equal to the shield is still absorbed and leaves it at 0; a negative shield is
  // breached by any strength.
  if (g.ShieldEnergy >= int32_t{strength})
    Absorbed(g, strength, cause);
  else
    Breached(g, strength, cause);
}

void WipeChartMemory(GameState& g) {
  // Galaxy keeps its counts; just the ship's record of them goes.
  for (auto& column : g.ChartMemory) column.fill(0);
  UseLook(g.con, look::kDamageNews);
  WriteCentred(g, 12, g.con.Say(Tr("col 40 centred", "Tableau de données détruit"_cp)));
}

void ShieldBreach(GameState& g, uint16_t strength) {
  // One draw in nine wipes the chart, and that outcome takes no energy and leaves the shield as it
  // was.
  int k = static_cast<int>(g.Random(9)) + 2;
  if (k == kChartWiped)
    WipeChartMemory(g);
  else
    DamageDevice(g, strength, k);
}
