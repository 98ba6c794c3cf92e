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
  g.ShieldEnergy = static_cast<int16_t>(g.ShieldEnergy - strength);
  con.MoveCursor(1, 11);
  con.SetForeground(kLightGrey);
  // TRANSLATORS: what struck follows in light blue ("Choc ", "an Asteroid").
  con.WriteText(con.Say(Tr("col 24", "Bouclier contre "_cp)));
  con.SetForeground(kLightBlue);
  con.WriteText(con.Say(cause));
  con.WriteNewLine();
  con.SetForeground(kLightGrey);
  // TRANSLATORS: the shield's energy follows, up to 5 digits.
  con.WriteText(con.Say(Tr("col 35", "Endurci bouclier à "_cp)));
  con.SetForeground(kMagenta);
  con.WriteText(NumberText(static_cast<uint16_t>(g.ShieldEnergy)));
  con.WriteNewLine();
  con.SetForeground(kLightGrey);
  // TRANSLATORS: the other energy follows, up to 5 digits.
  con.WriteText(con.Say(Tr("col 35", "Endurci energie à "_cp)));
  con.SetForeground(kLightMagenta);
  con.WriteText(NumberText(static_cast<uint16_t>(g.OtherEnergy)));
  con.WriteNewLine();
  con.SetForeground(kLightGrey);
  con.Pause(g.settings.Wait);
}

void Breached(GameState& g, uint16_t strength, catalogue::MarkedText cause) {
  Console& con = g.con;
  ClearMessageArea(g);
  con.MoveCursor(1, 11);
  con.SetForeground(kLightGrey);
  // TRANSLATORS: %s is what struck ("Choc ", "an Asteroid"); its strength follows in red.
  con.WriteText(con.Say(Tr("col 35 %=16", "Bouclier Contre %s : "_cp), {con.Say(cause)}));
  con.SetForeground(kRed);
  con.WriteText(NumberText(strength));
  con.WriteNewLine();
  ShieldBreach(g, strength);
  UseLook(con, look::kPlainText);
  con.Pause(g.settings.Wait);
}

void DamageDevice(GameState& g, uint16_t strength, int k) {
  // In 32 bits: a strength of 65535 against a negative shield does not fit a word.
  int32_t excess = int32_t{strength} - g.ShieldEnergy;
  uint8_t device = g.DamageableDevices[k];
  g.DeviceDamage[device] =
      static_cast<uint16_t>(g.DeviceDamage[device] + g.Random(static_cast<uint32_t>(excess)) / 4);
  g.OtherEnergy = SaturateInt16(int64_t{g.OtherEnergy} - excess);
  g.ShieldEnergy = 1;
  UseLook(g.con, look::kDamageNews);
  WriteCentred(g, 12, DeviceDamageText(g.con, device, g.DeviceDamage[device]));
}

}  // namespace

void HitEndurci(GameState& g, uint16_t strength, catalogue::MarkedText cause) {
  if (g.ShieldEnergy >= int32_t{strength})
    Absorbed(g, strength, cause);
  else
    Breached(g, strength, cause);
}

void WipeChartMemory(GameState& g) {
  for (auto& column : g.ChartMemory) column.fill(0);
  UseLook(g.con, look::kDamageNews);
  WriteCentred(g, 12, g.con.Say(Tr("col 40 centred", "Tableau de données détruit"_cp)));
}

void ShieldBreach(GameState& g, uint16_t strength) {
  int k = static_cast<int>(g.Random(9)) + 2;
  if (k == kChartWiped)
    WipeChartMemory(g);
  else
    DamageDevice(g, strength, k);
}
