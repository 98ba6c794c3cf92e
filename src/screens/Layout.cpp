/*
 * Paints the play screen on the console from the game state: the galaxy chart in rows 1 to 10, the
 * sector view at the lower left, the status panel beside it, and the clock with two indicators on
 * row 24. FullRedraw works out the alert level first, since the panel names it and the sector view
 * turns dark on it, then draws the parts. The chart, the panel and the sector view each set their
 * own colours and end in light grey on black, so one of them can also be drawn alone.
 */
#include "screens/Layout.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "console/Palette.h"
#include "console/Text.h"

namespace {

constexpr int kPanelColumn = 19;
// Columns 19 to 40 inclusive give 22 characters; the sector cells beside them end at column 17.
constexpr std::size_t kPanelWidth = 40 - kPanelColumn + 1;

void Colours(GameState& g, int fg, int bg) {
  g.con.SetForeground(fg);
  g.con.SetBackground(bg);
}

void Plain(GameState& g) {
  Colours(g, kLightGrey, kBlack);
}

// Sector view

void DrawSectorCell(GameState& g, uint8_t code, bool dark, int textColour) {
  // The blank comes first, so a cell takes two columns: after the row number in column 1, x = 1
  // puts its glyph in column 3 and x = 8 in column 17, as SectorColumn says.
  g.con.WriteChar(' ');
  if (code == kEndurciProtected) {
    g.con.SetForeground(kYellow);
    g.con.WriteChar(SectorGlyph(g, code, dark));
    g.con.SetForeground(textColour);
  } else {
    g.con.WriteChar(SectorGlyph(g, code, dark));
  }
}

void DrawNormalView(GameState& g) {
  Plain(g);
  g.con.MoveCursor(1, 15);
  g.con.WriteText("  1 2 3 4 5 6 7 8");
  g.con.WriteNewLine();
  for (int y = 1; y <= 8; ++y) {
    g.con.MoveCursor(1, SectorRow(y));
    g.con.WriteNumber(y);
    Colours(g, kBlack, kLightGrey);
    for (int x = 1; x <= 8; ++x) DrawSectorCell(g, g.SectorGrid[x][y], false, kBlack);
    Plain(g);
  }
}

// Only the Endurci's cell and its neighbours can be seen.
void DrawDarkView(GameState& g) {
  Colours(g, kBlack, kLightGrey);
  g.con.MoveCursor(3, 15);
  g.con.WriteText("1 2 3 4 5 6 7 8");
  g.con.WriteNewLine();
  for (int y = 1; y <= 8; ++y) {
    g.con.MoveCursor(1, SectorRow(y));
    Colours(g, kBlack, kLightGrey);
    g.con.WriteNumber(y);
    Plain(g);
    for (int x = 1; x <= 8; ++x) {
      // The ship's cell and up to eight around it pass this test; with the ship at (1, 1) only
      // four do. The rest are drawn as empty, which also wipes what an earlier view showed there.
      bool near = std::abs(x - g.SectX) <= 1 && std::abs(y - g.SectY) <= 1;
      DrawSectorCell(g, near ? g.SectorGrid[x][y] : uint8_t{kEmpty}, true, kLightGrey);
    }
  }
}

void DrawClock(GameState& g) {
  ClockTime now = g.con.ReadClock();
  Colours(g, kCyan, kBlack);
  g.con.MoveCursor(1, 24);
  g.con.WriteNumber(now.hours);
  g.con.SetForeground(Blinking(kCyan));
  g.con.WriteChar(':');
  g.con.SetForeground(kCyan);
  // Below ten the minutes get a leading zero, as in 9:05. The trailing blanks wipe the last digit
  // left when a two-digit hour gives way to a one-digit hour.
  if (now.minutes < 10) {
    g.con.WriteChar('0');
    g.con.WriteNumber(now.minutes);
    g.con.WriteText("      ");
  } else {
    g.con.WriteNumber(now.minutes);
    g.con.WriteText("    ");
  }
}

// Green when ready, red while recharging.
void DrawIndicator(GameState& g, int column, uint8_t glyph, uint8_t countdown) {
  Colours(g, kYellow, countdown == 0 ? kGreen : kRed);
  g.con.MoveCursor(column, 24);
  g.con.WriteChar(glyph);
}

// Status panel

struct AlertText {
  std::string_view text;
  int colour;
};

// All five texts are 15 characters long, so a new one fully covers the one before. Level 4 from
// UpdateAlertLevel takes the default branch.
AlertText AlertOf(uint8_t level) {
  switch (level) {
    case 0:
      return {"Alerte Verte   ", kGreen};
    case 1:
      return {"Alerte Jaune   ", kYellow};
    case 2:
      return {"Alerte Rouge   ", kRed};
    case 3:
      return {"Alerte Critique", kLightBlue};
    default:
      return {"Economie Mode  ", Blinking(kLightMagenta)};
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

std::string Num(unsigned n) {
  return std::to_string(n);
}

}  // namespace

bool SectorViewDark(const GameState& g) {
  return g.DeviceDamage[kLumiere] > 0 || g.AlertLevel == 4;
}

uint8_t SectorGlyph(const GameState& g, uint8_t code, bool dark) {
  const Settings& s = g.settings;
  switch (code) {
    case kStar:
      return s.Code_Etoile;
    case kEndurci:
      return s.Code_Endurci;
    case kEndurciProtected:
      return dark ? s.Code_Endurci : s.Code_EndurciProtection;
    case kBase:
      return s.Code_Base;
    case kKipick:
      return s.Code_Kipick;
    case kKipickDur:
      return s.Code_KipickDur;
    default:
      return ' ';
  }
}

void WriteEndurci(GameState& g, int textColour) {
  if (g.MegaShieldOn) {
    g.con.SetForeground(kYellow);
    g.con.WriteChar(g.settings.Code_EndurciProtection);
    g.con.SetForeground(textColour);
  } else {
    g.con.WriteChar(g.settings.Code_Endurci);
  }
}

void UpdateAlertLevel(GameState& g) {
  g.TotalEnergy = static_cast<int16_t>(g.OtherEnergy + g.ShieldEnergy);  // wraps at 16 bits
  bool kipicks = GetQuadrant(g, g.QuadX, g.QuadY).kipicks > 0;
  g.AlertLevel = kipicks ? 2 : 0;
  // Low energy outranks the Kipicks: a total of 700 is level 4 either way, 1000 gives 3 with
  // Kipicks in the quadrant and 1 without, 2000 gives 2 or 0. Level 4 also makes CommandGuard
  // refuse some commands.
  if (g.TotalEnergy > 800 && g.TotalEnergy < 1500) g.AlertLevel = kipicks ? 3 : 1;
  if (g.TotalEnergy < 800) g.AlertLevel = 4;
}

void DrawGalaxyChart(GameState& g) {
  Plain(g);
  // Marked before the loop, so the ship's own quadrant shows its counts even on the first visit.
  g.ChartMemory[g.QuadX][g.QuadY] = 1;
  g.con.MoveCursor(1, 1);
  for (int y = 1; y <= 10; ++y) {
    // A quadrant takes four columns, three counts and a colon, so ten fill a 40-column row and the
    // text runs on to the next row without a new line. This holds only while each count has one
    // digit.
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

void DrawSectorView(GameState& g) {
  if (SectorViewDark(g))
    DrawDarkView(g);
  else
    DrawNormalView(g);
  DrawClock(g);
  DrawIndicator(g, 17, 207, g.LifeConsumeCountdown);
  DrawIndicator(g, 16, g.settings.Code_Bombe, g.BombCountdown);
  Plain(g);
}

void DrawStatusPanel(GameState& g) {
  Plain(g);
  // The date counts tenths of a year: 23 is shown as 2.3.
  PanelRow(g, 15, std::string("Galactik Année "_cp) + Num(g.Date / 10u) + "." + Num(g.Date % 10u));
  // Padded to the edge: leaving quadrant 10 for 9 would otherwise leave a stray digit behind.
  std::string coordinates = "Coo X   " + Num(g.QuadX) + " Coo Y   " + Num(g.QuadY);
  coordinates.resize(kPanelWidth, ' ');
  PanelRow(g, 16, coordinates);
  PanelRow(g, 17, "Local X " + Num(g.SectX) + " Local Y " + Num(g.SectY));
  AlertText alert = AlertOf(g.AlertLevel);
  PanelRow(g, 18, std::string(alert.text), alert.colour);
  PanelRow(g, 19, "Bouclier         " + Num(g.ShieldRate) + "%  ");
  PanelRow(g, 20, "Bouclier Energie " + Energy(g.ShieldEnergy));
  PanelRow(g, 21, "Autre Energie    " + Energy(g.OtherEnergy));
  PanelRow(g, 22, "Torpilles        " + Num(g.Torpedoes) + "  ");
  PanelRow(g, 23, "Kipick restant   " + Num(g.KipicksLeft) + "  ");
  PanelRow(g, 24, "Base restante    " + Num(g.BasesLeft) + "  ");
  Plain(g);
}

void FullRedraw(GameState& g) {
  UpdateAlertLevel(g);
  if (g.ChartShown) DrawGalaxyChart(g);
  DrawStatusPanel(g);
  DrawSectorView(g);
}
