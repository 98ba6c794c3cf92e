#include "screens/Layout.h"

#include <string>
#include <string_view>

#include "console/Numbers.h"
#include "console/Palette.h"
#include "console/Text.h"
#include "screens/Looks.h"
#include "screens/SectorView.h"

namespace {

constexpr int kPanelColumn = 19;
// Columns 19 to 40 inclusive give 22 characters; the sector cells beside them end at column 17.
constexpr std::size_t kPanelWidth = 40 - kPanelColumn + 1;

// Status panel

struct AlertText {
  catalogue::MarkedText text;
  int colour;
};

AlertText AlertOf(uint8_t level) {
  switch (level) {
    case kAlertGreen:
      // TRANSLATORS: the status panel's alert row; the blanks wipe a longer alert shown before.
      return {Tr("col =15", "Alerte Verte   "_cp), kGreen};
    case kAlertYellow:
      return {Tr("col =15", "Alerte Jaune   "_cp), kYellow};
    case kAlertRed:
      return {Tr("col =15", "Alerte Rouge   "_cp), kRed};
    case kAlertCritical:
      return {Tr("col =15", "Alerte Critique"_cp), kLightBlue};
    default:
      return {Tr("col =15", "Economie Mode  "_cp), Blinking(kLightMagenta)};
  }
}

// An energy and the blanks that make it five columns wide.
std::string Energy(int16_t value) {
  // After the panel's 17-character labels, five columns end exactly at its width of 22. A value of
  // 950 gets two blanks, which wipe the digits of a longer one such as 10200.
  std::string s = std::to_string(value);
  if (s.size() < 5) s.append(5 - s.size(), ' ');
  return s;
}

// Everything past column 40 would land in the sector view; stop at the screen's edge.
void PanelRow(GameState& g, int row, std::string text, int colour = kLightGrey) {
  if (text.size() > kPanelWidth) text.resize(kPanelWidth);
  g.con.MoveCursor(kPanelColumn, row);
  g.con.SetForeground(colour);
  g.con.WriteText(text);
  g.con.SetForeground(kLightGrey);
  if (row < 24) g.con.WriteNewLine();
}

}  // namespace

void UpdateAlertLevel(GameState& g) {
  g.TotalEnergy = static_cast<int16_t>(g.OtherEnergy + g.ShieldEnergy);  // wraps at 16 bits
  bool kipicks = GetQuadrant(g, g.QuadX, g.QuadY).kipicks > 0;
  g.AlertLevel = kipicks ? kAlertRed : kAlertGreen;
  if (g.TotalEnergy > 800 && g.TotalEnergy < 1500)
    g.AlertLevel = kipicks ? kAlertCritical : kAlertYellow;
  if (g.TotalEnergy < 800) g.AlertLevel = kEconomyMode;
}

void DrawGalaxyChart(GameState& g) {
  UseLook(g.con, look::kPlainText);
  g.ChartMemory[g.QuadX][g.QuadY] = 1;
  g.con.MoveCursor(1, 1);
  for (int y = 1; y <= 10; ++y) {
    for (int x = 1; x <= 10; ++x) {
      if (x == g.QuadX && y == g.QuadY) g.con.SetBackground(kRed);
      if (g.ChartMemory[x][y]) {
        QuadrantCounts q = GetQuadrant(g, static_cast<uint8_t>(x), static_cast<uint8_t>(y));
        g.con.WriteNumber(q.kipicks);
        g.con.WriteNumber(q.bases);
        g.con.WriteNumber(q.stars);
      } else {
        g.con.WriteText("   ");
      }
      g.con.SetBackground(kBlack);
      g.con.WriteChar(':');
    }
  }
}

void DrawStatusPanel(GameState& g) {
  Console& con = g.con;
  UseLook(con, look::kPlainText);
  PanelRow(g, 15,
           // TRANSLATORS: the status panel, 22 columns from column 19: the values line up under
           // one another, the blanks after them wipe a longer value, and column 23 is cut off.
           con.Say(Tr("col 22 %=4,1", "Galactik Année %1$s.%2$s"_cp),
                   {NumberText(g.Date / 10u), NumberText(g.Date % 10u)}));
  // Padded to the edge: leaving quadrant 10 for 9 would otherwise leave a stray digit behind.
  std::string coordinates = con.Say(Tr("col 22 %=2", "Coo X   %1$s Coo Y   %2$s"_cp),
                                    {NumberText(g.QuadX), NumberText(g.QuadY)});
  coordinates.resize(kPanelWidth, ' ');
  PanelRow(g, 16, coordinates);
  PanelRow(g, 17,
           con.Say(Tr("col 22 %=1", "Local X %1$s Local Y %2$s"_cp),
                   {NumberText(g.SectX), NumberText(g.SectY)}));
  AlertText alert = AlertOf(g.AlertLevel);
  PanelRow(g, 18, std::string(con.Say(alert.text)), alert.colour);
  PanelRow(g, 19,
           con.Say(Tr("col 23 %=3", "Bouclier         %s%%  "_cp), {NumberText(g.ShieldRate)}));
  PanelRow(g, 20, con.Say(Tr("col 22 %=5", "Bouclier Energie %s"_cp), {Energy(g.ShieldEnergy)}));
  PanelRow(g, 21, con.Say(Tr("col 22 %=5", "Autre Energie    %s"_cp), {Energy(g.OtherEnergy)}));
  PanelRow(g, 22, con.Say(Tr("col 22 %=3", "Torpilles        %s  "_cp), {NumberText(g.Torpedoes)}));
  PanelRow(g, 23,
           con.Say(Tr("col 22 %=3", "Kipick restant   %s  "_cp), {NumberText(g.KipicksLeft)}));
  PanelRow(g, 24, con.Say(Tr("col 22 %=3", "Base restante    %s  "_cp), {NumberText(g.BasesLeft)}));
  UseLook(con, look::kPlainText);
}

void FullRedraw(GameState& g) {
  UpdateAlertLevel(g);
  if (g.ChartShown) DrawGalaxyChart(g);
  DrawStatusPanel(g);
  DrawSectorView(g);
}
