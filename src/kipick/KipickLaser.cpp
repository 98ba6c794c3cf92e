/*
 * Plays one Kipick's laser shot: it draws an intensity, shows the shot, charges the Kipick for it
 * and turns the intensity into a strength against the ship's shield. The Kipick pays the full
 * intensity whatever strength arrives. Random draws are taken in a fixed order, intensity, factor,
 * then those of a breach, so moving one changes how a seeded game plays.
 */
#include "kipick/KipickLaser.h"

#include <cmath>
#include <string>

#include "console/Numbers.h"
#include "console/Text.h"
#include "hazards/EndurciHits.h"
#include "kipick/ShotReport.h"
#include "screens/Looks.h"
#include "screens/Messages.h"
#include "screens/SectorView.h"

using namespace kipick;

namespace {

// Halves going up; the values here are never negative.
double RoundUp(double v) {
  return std::floor(v + 0.5);
}

// Also draws the intensity that it shows. The draw stays below the Kipick's energy, or is 0 when
// it has none, and PayForLaserShot relies on this.
uint16_t AnnounceShot(GameState& g, const KipickSlot& k) {
  ClearMessageArea(g);
  g.con.MoveCursor(1, 12);
  // TRANSLATORS: "Kipick fire intensity : 812", in three colours.
  WriteIn(g, kBrown, g.con.Say(Tr("col 16", "Kipick fire "_cp)));
  uint16_t intensity = static_cast<uint16_t>(g.Random(k.Energy));
  g.con.SetForeground(kLightGrey);
  // TRANSLATORS: %s, in red, is the intensity of the Kipick's shot.
  g.con.WriteSaid(Tr("col 24 %=5", "intensity : %s"_cp), {{NumberText(intensity), kRed}});
  return intensity;
}

void ShowShot(GameState& g, const KipickSlot& k) {
  // The ship is drawn as itself even under the MégaShield: the shield is no protection here.
  DrawAtSector(g, k.X, k.Y, KipickGlyph(g, k), look::kFiring);
  DrawAtSector(g, g.SectX, g.SectY, g.settings.Code_Endurci, look::kTargeted);
  UseLook(g.con, look::kLitCell);
  // Holds the firing and targeted looks for half the normal wait before both cells are drawn again
  // as plain lit ones.
  g.con.Pause(g.settings.Wait / 2);
  DrawAtSector(g, k.X, k.Y, KipickGlyph(g, k), look::kLitCell);
  DrawAtSector(g, g.SectX, g.SectY, g.settings.Code_Endurci, look::kLitCell);
  UseLook(g.con, look::kPlainText);
}

void ShotAbsorbed(GameState& g, const KipickSlot& k, uint16_t strength) {
  ClearMessageArea(g);
  // The caller has made sure that the shield is at least the strength, so the result is 0 or more.
  g.ShieldEnergy = static_cast<int16_t>(g.ShieldEnergy - strength);
  ReportShotAbsorbed(
      g,
      // TRANSLATORS: "tire avec " follows in blue.
      g.con.Say(Tr("col 19 %=1", "Kipick au (%s-%s) "_cp), {NumberText(k.X), NumberText(k.Y)}),
      NumberText(strength), Tr("col 40 %=5", "Endurci Bouclier à %s"_cp),
      Tr("col 40 %=5", "Endurci energie à  %s"_cp));
  g.con.Pause(g.settings.Wait);
}

void ShieldBreached(GameState& g, const KipickSlot& k, uint16_t strength) {
  ClearMessageArea(g);
  g.con.MoveCursor(1, 11);
  g.con.SetForeground(kLightGrey);
  g.con.WriteSaid(
      // TRANSLATORS: the Kipick's sector, then the red "tire".
      Tr("col 40 %=1,1,6", "Kipick au (%1$s-%2$s) sectors %3$s"_cp),
      {{NumberText(k.X), kLightGrey}, {NumberText(k.Y), kLightGrey}, {g.con.Say(kFires), kRed}});
  // Must follow the text on row 11, since the outcome goes on row 12. It also changes the shield
  // and OtherEnergy, or wipes the chart.
  ShieldBreach(g, strength);
  UseLook(g.con, look::kPlainText);
  g.con.Pause(g.settings.Wait);
}

}  // namespace

double LaserRange(const GameState& g, const KipickSlot& k) {
  return std::sqrt(double(g.SectX * g.SectX + g.SectY * g.SectY + k.X * k.X + k.Y * k.Y));
}

// Pools energy and shield, takes off the intensity and shares the rest out again, about 30 per
// cent to the shield. With energy 800, shield 200 and intensity 300, 700 remain: 210 for the
// shield and 490 for energy, so a shot can even raise the shield. The intensity must not exceed
// the pool, or the unsigned subtraction wraps.
void PayForLaserShot(KipickSlot& k, uint16_t intensity) {
  uint32_t total = uint32_t{k.Energy} + k.Shield - intensity;
  uint32_t shield = static_cast<uint32_t>(RoundUp(0.3 * total));
  k.Shield = static_cast<uint16_t>(shield);
  // Taken as the remainder rather than rounded separately, so the two parts add up to the total
  // exactly.
  k.Energy = static_cast<uint16_t>(total - shield);  // wraps at the word only past 65535
}

// An intensity of 300 at range 10 with factor 3.0 gives 90. At range 2 the same shot would give
// 450, so it is capped at 300: a shot never lands stronger than it was fired. With sector
// coordinates from 1 up the range is at least 2, so the division is sound.
uint16_t LaserStrength(uint16_t intensity, double range, double factor) {
  double h = RoundUp(intensity / range * factor);
  return h > intensity ? intensity : static_cast<uint16_t>(h);
}

void KipickLaserFire(GameState& g, int slot) {
  // A reference, so that the payment reaches the table. The slot must hold a Kipick, as its
  // position is used for drawing and for the range.
  KipickSlot& k = g.KipickTable[slot];
  uint16_t intensity = AnnounceShot(g, k);
  ShowShot(g, k);
  double range = LaserRange(g, k);
  PayForLaserShot(k, intensity);
  // Ten equal steps from 2.7 to 3.6. Dividing by 10.0 keeps the fraction, which a whole-number
  // division would drop.
  double factor = 2.7 + g.Random(10) / 10.0;
  uint16_t strength = LaserStrength(intensity, range, factor);
  // Equality counts as absorbed, the same rule as in HitEndurci, and ShieldBreach needs the strict
  // excess that is left for the other branch.
  if (g.ShieldEnergy >= int{strength})
    ShotAbsorbed(g, k, strength);
  else
    ShieldBreached(g, k, strength);
  UseLook(g.con, look::kPlainText);
}
