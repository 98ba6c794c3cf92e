#include "ship/AtomicBomb.h"

#include <optional>

#include "console/Palette.h"
#include "console/ScanCodes.h"
#include "console/Text.h"
#include "screens/Messages.h"
#include "screens/SectorView.h"
#include "ship/CommandGuard.h"
#include "ship/KipickHits.h"

namespace {

struct Direction {
  int dx = 0, dy = 0;
};

void ShowPrompt(GameState& g) {
  ClearMessageArea(g);
  g.con.SetForeground(kGreen);
  WriteCentred(g, 11, g.con.Say(Tr("col 40 centred", "Bienvenudo, Señor"_cp)));
  g.con.WriteText(g.con.Say(Tr("col 40", "Appuyer sur la flèche de direction"_cp)));
  g.con.WriteNewLine();
  g.con.WriteText("(");
  for (uint8_t arrow : {24, 25, 26, 27}) g.con.WriteChar(arrow);
  g.con.WriteText(") ");
}

void Record(Direction& d, uint8_t key) {
  switch (key) {
    case scan::kUp:
      d.dy = -1;
      break;
    case scan::kDown:
      d.dy = 1;
      break;
    case scan::kRight:
      d.dx = 1;
      break;
    case scan::kLeft:
      d.dx = -1;
      break;
    default:
      break;
  }
}

// Watches the key events until one differs from the event at the start; an arrow held from
// the start counts on every look, so a second arrow gives a diagonal. No arrow: no drop.
std::optional<Direction> WaitForArrow(GameState& g) {
  Direction d;
  g.con.Pause(20);
  g.con.FlushKeys();
  uint8_t k0 = g.con.LastKeyEvent();
  uint8_t k;
  do {
    g.con.FlushKeys();
    k = g.con.LastKeyEvent();
    Record(d, k);
  } while (k == k0);
  bool arrow = k == scan::kUp || k == scan::kDown || k == scan::kLeft || k == scan::kRight;
  if (arrow) return d;
  // The key that cancels the question is the question's: Escape here neither asks to quit in
  // the menu nor abandons the game at the end of the turn.
  g.con.ConsumeKey(static_cast<uint8_t>(k % scan::kRelease));
  return std::nullopt;
}

bool KipickLivesAt(const GameState& g, int x, int y) {
  for (int s = 1; s <= 10; ++s)
    if (g.KipickTable[s].X != 0 && g.KipickTable[s].X == x && g.KipickTable[s].Y == y) return true;
  return false;
}

// Returns false when a Kipick's end ended the game.
bool BombStep(GameState& g, int x, int y) {
  uint8_t bomb = g.settings.Code_Bombe;
  DrawAtSector(g, x, y, bomb, Look{kLightRed, ViewBackground(g)});
  g.con.Pause(20);
  uint8_t code = g.SectorGrid[x][y];
  if (!BlastStarOrBase(g, x, y, bomb) && (code == kKipick || code == kKipickDur)) {
    FlashCell(g, x, y, bomb);
    HitKipick(g, uint8_t(x), uint8_t(y), 65535, hit::kBomb);
    if (g.GameOver) return false;
    // Only a Kipick of 65535 energy lives through the bomb: it keeps its sector.
    if (KipickLivesAt(g, x, y)) {
      RedrawCell(g, x, y);
      return true;
    }
    SetBlastColours(g);
    WriteAtSector(g, x, y, ' ');
    g.SectorGrid[x][y] = kEmpty;
  }
  SetCellColours(g, SectorViewDark(g));
  WriteAtSector(g, x, y, ' ');
  return true;
}

}  // namespace

void AtomicBombCommand(GameState& g) {
  if (!CommandGuard(g, 18)) return;
  if (g.BombCharging) {
    SetPendingMessage(g, g.con.Say(Tr("col 40 centred", "Not Ready"_cp)));
    return;
  }
  ShowPrompt(g);
  std::optional<Direction> d = WaitForArrow(g);
  if (!d) return;
  DropAtomicBomb(g, d->dx, d->dy);
}

void DropAtomicBomb(GameState& g, int dx, int dy) {
  if (dx == 0 && dy == 0) return;  // it would never leave the Endurci's sector
  for (int j = 1;; ++j) {
    int x = g.SectX + j * dx, y = g.SectY + j * dy;
    if (!InsideQuadrant(x, y)) break;
    if (!BombStep(g, x, y)) return;
  }
  g.BombCharging = 1;
  g.BombCountdown = static_cast<uint8_t>(g.Random(20) + 15);
  g.TurnUsed = 1;
}
