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
constexpr std::size_t kPanelWidth = 40 - kPanelColumn + 1;

// Status panel

struct AlertText {
  std::string_view text;
  int colour;
};

AlertText AlertOf(uint8_t level) {
  switch (level) {
    case kAlertGreen:
      return {"Alerte Verte   ", kGreen};
    case kAlertYellow:
      return {"Alerte Jaune   ", kYellow};
    case kAlertRed:
      return {"Alerte Rouge   ", kRed};
    case kAlertCritical:
      return {"Alerte Critique", kLightBlue};
    default:
      return {"Economie Mode  ", Blinking(kLightMagenta)};
  }
}

// An energy and the blanks that make it five columns wide.
std::string Energy(int16_t value) {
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
  UseLook(g.con, look::kPlainText);
  PanelRow(g, 15, std::string("Galactik Année "_cp) + NumberText(g.Date / 10u) + "." +
                      NumberText(g.Date % 10u));
  // Padded to the edge: leaving quadrant 10 for 9 would otherwise leave a stray digit behind.
  std::string coordinates = "Coo X   " + NumberText(g.QuadX) + " Coo Y   " + NumberText(g.QuadY);
  coordinates.resize(kPanelWidth, ' ');
  PanelRow(g, 16, coordinates);
  PanelRow(g, 17, "Local X " + NumberText(g.SectX) + " Local Y " + NumberText(g.SectY));
  AlertText alert = AlertOf(g.AlertLevel);
  PanelRow(g, 18, std::string(alert.text), alert.colour);
  PanelRow(g, 19, "Bouclier         " + NumberText(g.ShieldRate) + "%  ");
  PanelRow(g, 20, "Bouclier Energie " + Energy(g.ShieldEnergy));
  PanelRow(g, 21, "Autre Energie    " + Energy(g.OtherEnergy));
  PanelRow(g, 22, "Torpilles        " + NumberText(g.Torpedoes) + "  ");
  PanelRow(g, 23, "Kipick restant   " + NumberText(g.KipicksLeft) + "  ");
  PanelRow(g, 24, "Base restante    " + NumberText(g.BasesLeft) + "  ");
  UseLook(g.con, look::kPlainText);
}

void FullRedraw(GameState& g) {
  UpdateAlertLevel(g);
  if (g.ChartShown) DrawGalaxyChart(g);
  DrawStatusPanel(g);
  DrawSectorView(g);
}
