/*
 * Draws the quadrant's 8 x 8 grid with its clock and weapon indicators, and redraws single cells
 * of it while shots and blasts play out. SectorGlyph turns a sector code into a character,
 * WriteSectorCode adds the yellow of the protected ship, and the cell helpers place the result on
 * the screen. Colours are console state that lasts until the next change, so each drawing sets its
 * look before it writes and several leave that look behind. SectorGrid is only read here: whoever
 * destroys or moves something must update it as well.
 */
#include "screens/SectorView.h"

#include <cstdlib>

#include "console/Palette.h"
#include "screens/Looks.h"

namespace {

// The row just under the view: SectorRow puts sector row 8 at 23.
constexpr int kIndicatorRow = 24;
constexpr uint8_t kLifeConsumeGlyph = 207;
constexpr int kTorpedoStepPause = 20;

// The leading blank makes every cell two columns wide. After the row number in column 1, sector 1
// lands in column 3 and sector 8 in column 17, as SectorColumn computes, so single-cell redraws
// hit the same places.
void DrawSectorCell(GameState& g, uint8_t code, bool dark, int textColour) {
  g.con.WriteChar(' ');
  WriteSectorCode(g, code, dark, textColour);
}

void DrawNormalView(GameState& g) {
  UseLook(g.con, look::kPlainText);
  g.con.MoveCursor(1, 15);
  g.con.WriteText("  1 2 3 4 5 6 7 8");
  g.con.WriteNewLine();
  for (int y = 1; y <= 8; ++y) {
    g.con.MoveCursor(1, SectorRow(y));
    g.con.WriteNumber(y);
    UseLook(g.con, look::kLitCell);
    for (int x = 1; x <= 8; ++x) DrawSectorCell(g, g.SectorGrid[x][y], false, kBlack);
    // Back to plain before the next row's number, which would otherwise take the cells' colours.
    UseLook(g.con, look::kPlainText);
  }
}

// Only the Endurci's cell and its neighbours can be seen.
void DrawDarkView(GameState& g) {
  UseLook(g.con, look::kLitCell);
  g.con.MoveCursor(3, 15);
  g.con.WriteText("1 2 3 4 5 6 7 8");
  g.con.WriteNewLine();
  for (int y = 1; y <= 8; ++y) {
    g.con.MoveCursor(1, SectorRow(y));
    UseLook(g.con, look::kLitCell);
    g.con.WriteNumber(y);
    UseLook(g.con, look::kPlainText);
    for (int x = 1; x <= 8; ++x) {
      // With the ship at (1, 1) this leaves x and y from 1 to 2. The grid's edge needs no test, as
      // the loops stay within 1 to 8.
      bool near = std::abs(x - g.SectX) <= 1 && std::abs(y - g.SectY) <= 1;
      // A hidden cell is drawn as if empty; the grid itself keeps what is there.
      DrawSectorCell(g, near ? g.SectorGrid[x][y] : uint8_t{kEmpty}, true, kLightGrey);
    }
  }
}

void DrawClock(GameState& g) {
  ClockTime now = g.con.ReadClock();
  UseLook(g.con, look::kClock);
  g.con.MoveCursor(1, kIndicatorRow);
  g.con.WriteNumber(now.hours);
  // Only the colon blinks, so plain cyan is set again before the minutes.
  g.con.SetForeground(Blinking(kCyan));
  g.con.WriteChar(':');
  g.con.SetForeground(kCyan);
  // Five past nine reads 9:05. The trailing blanks wipe leftovers of a longer text; even 10:05
  // with its six blanks ends at column 11, short of the indicators in 16 and 17.
  if (now.minutes < 10) {
    g.con.WriteChar('0');
    g.con.WriteNumber(now.minutes);
    g.con.WriteText("      ");
  } else {
    g.con.WriteNumber(now.minutes);
    g.con.WriteText("    ");
  }
}

}  // namespace

bool SectorViewDark(const GameState& g) {
  return g.DeviceDamage[kLumiere] > 0 || g.AlertLevel == kEconomyMode;
}

bool BlastCellsDark(const GameState& g) {
  // At damage 1 or 2 the whole view is already dark while these cells are still drawn lit.
  return g.DeviceDamage[kLumiere] > 2 || g.AlertLevel == kEconomyMode;
}

bool BlinkCellDark(const GameState& g) {
  return g.DeviceDamage[kLumiere] > 0;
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
    // An empty sector, like any code not listed, shows as a blank.
    default:
      return ' ';
  }
}

uint8_t KipickSectorCode(const KipickSlot& k) {
  return k.Kind == kKindKipickDur ? kKipickDur : kKipick;
}

uint8_t KipickGlyph(const GameState& g, const KipickSlot& k) {
  // The dark flag changes only the protected ship's glyph, so false serves for a Kipick in either
  // view.
  return SectorGlyph(g, KipickSectorCode(k), false);
}

int ViewBackground(const GameState& g) {
  return SectorViewDark(g) ? kBlack : kLightGrey;
}

void SetCellColours(GameState& g, bool dark) {
  UseLook(g.con, dark ? look::kDarkCell : look::kLitCell);
}

void SetBlastColours(GameState& g) {
  SetCellColours(g, BlastCellsDark(g));
}

void WriteAtSector(GameState& g, int x, int y, uint8_t glyph) {
  g.con.MoveCursor(SectorColumn(x), SectorRow(y));
  g.con.WriteChar(glyph);
}

void DrawAtSector(GameState& g, int x, int y, uint8_t glyph, Look look) {
  UseLook(g.con, look);
  WriteAtSector(g, x, y, glyph);
}

// Foreground and background are left equal, so text written next stays invisible until the caller
// sets new colours.
void BlankInView(GameState& g, int x, int y) {
  int bg = ViewBackground(g);
  DrawAtSector(g, x, y, ' ', Look{bg, bg});
}

// The console isn't asked for the old foreground: restoreFg must be the one the caller was drawing
// with. The background is never touched.
void WriteSectorCode(GameState& g, uint8_t code, bool dark, int restoreFg) {
  uint8_t glyph = SectorGlyph(g, code, dark);
  if (code != kEndurciProtected) {
    g.con.WriteChar(glyph);
    return;
  }
  g.con.SetForeground(kYellow);
  g.con.WriteChar(glyph);
  g.con.SetForeground(restoreFg);
}

// The shield flag decides the look here, not SectorGrid, so the ship can be drawn at a sector the
// grid doesn't yet give it.
void DrawEndurciAt(GameState& g, int x, int y, int restoreFg) {
  g.con.MoveCursor(SectorColumn(x), SectorRow(y));
  WriteSectorCode(g, g.MegaShieldOn ? kEndurciProtected : kEndurci, false, restoreFg);
}

// The protected Endurci keeps its lit glyph here even in a dark view.
void RedrawCell(GameState& g, int x, int y) {
  // Arms of a blast run past the edge; without this test they would index the grid out of range.
  if (!InsideQuadrant(x, y)) return;
  SetBlastColours(g);
  g.con.MoveCursor(SectorColumn(x), SectorRow(y));
  WriteSectorCode(g, g.SectorGrid[x][y], false, kBlack);
}

// Each round ends with a redraw from SectorGrid, so flash first and empty the sector afterwards,
// or the glyph would alternate with a blank. The sector must be inside the quadrant, as the glyph
// itself is drawn unchecked.
void FlashCell(GameState& g, int x, int y, uint8_t glyph) {
  for (int i = 0; i < 10; ++i) {
    DrawAtSector(g, x, y, glyph, look::kBlastFlash);
    g.con.Pause(15);
    g.con.WaitRetrace();
    RedrawCell(g, x, y);
    g.con.WaitRetrace();
  }
}

// It ends with the torpedo still showing on brown; the caller has to draw what the cell holds
// next.
void FlashTorpedoStrike(GameState& g, int x, int y, uint8_t glyph, int glyphFg, int torpedoFg) {
  for (int n = 0; n < 5; ++n) {
    DrawAtSector(g, x, y, glyph, Look{glyphFg, kBrown});
    g.con.Pause(10);
    DrawAtSector(g, x, y, g.settings.CodeTorpille, Look{torpedoFg, kBrown});
    g.con.Pause(10);
  }
}

void ShowShooter(GameState& g, int x, int y, uint8_t glyph) {
  DrawAtSector(g, x, y, glyph, look::kFiring);
  UseLook(g.con, look::kLitCell);
  g.con.Pause(kTorpedoStepPause);
}

void DrawTorpedoStep(GameState& g, int fromX, int fromY, int x, int y, int shooterX, int shooterY,
                     uint8_t shooterGlyph) {
  DrawAtSector(g, fromX, fromY, ' ', look::kLitCell);
  DrawAtSector(g, x, y, g.settings.CodeTorpille, look::kFiring);
  // Drawn last, in the firing look the torpedo just set: when the step starts from the shooter's
  // own sector, the blank above has wiped it.
  WriteAtSector(g, shooterX, shooterY, shooterGlyph);
  UseLook(g.con, look::kLitCell);
  g.con.Pause(kTorpedoStepPause);
}

void DrawSettled(GameState& g, int x, int y, uint8_t glyph) {
  DrawAtSector(g, x, y, glyph, look::kLitCell);
  UseLook(g.con, look::kPlainText);
}

void DrawIndicator(GameState& g, Indicator which, bool ready) {
  bool bomb = which == Indicator::kBomb;
  UseLook(g.con, ready ? look::kReady : look::kRecharging);
  g.con.MoveCursor(bomb ? 16 : 17, kIndicatorRow);
  g.con.WriteChar(bomb ? g.settings.Code_Bombe : kLifeConsumeGlyph);
}

void DrawSectorView(GameState& g) {
  if (SectorViewDark(g))
    DrawDarkView(g);
  else
    DrawNormalView(g);
  DrawClock(g);
  // The colours follow the countdowns, whereas AtomicBombCommand refuses on BombCharging, so flag
  // and countdown must change together for the display to match.
  DrawIndicator(g, Indicator::kLifeConsume, g.LifeConsumeCountdown == 0);
  DrawIndicator(g, Indicator::kBomb, g.BombCountdown == 0);
  UseLook(g.con, look::kPlainText);
}
