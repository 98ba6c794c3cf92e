#include "kipick/KipickTurn.h"

#include <string>

#include "console/Numbers.h"
#include "console/Text.h"
#include "hazards/EndurciHits.h"
#include "kipick/KipickLaser.h"
#include "kipick/KipickTorpedo.h"
#include "screens/Layout.h"
#include "screens/Looks.h"
#include "screens/Messages.h"
#include "screens/SectorView.h"

namespace {

constexpr uint16_t kMoveCost = 50;
constexpr uint8_t kFullQuadrant = 9;
constexpr uint16_t kRamStrength = 200;

struct Direction {
  int dx, dy;
};
// The eight neighbouring cells; KipickStep indexes this table with the drawn direction.
constexpr Direction kDirections[8] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                      {0, 1},   {1, -1}, {1, 0},  {1, 1}};

// Quadrant coordinates wrap round the galaxy's edges.
uint8_t WrapQuadrant(int c) {
  // The galaxy is 10 by 10: 0 becomes 10 and 11 becomes 1.
  return static_cast<uint8_t>(c == 0 ? 10 : c == 11 ? 1 : c);
}

void AddKipicks(GameState& g, uint8_t x, uint8_t y, int change) {
  QuadrantCounts q = GetQuadrant(g, x, y);
  SetQuadrant(g, x, y, static_cast<uint8_t>(q.kipicks + change), q.bases, q.stars);
}

// The Kipick leaves into quadrant (cX, cY); it is no longer ours to track.
void Depart(GameState& g, KipickSlot& k, uint8_t cX, uint8_t cY) {
  AddKipicks(g, cX, cY, +1);
  AddKipicks(g, g.QuadX, g.QuadY, -1);
  UpdateAlertLevel(g);
  SetPendingMessage(g, g.con.Say(Tr("col 40 centred %=2", "Kipick au %s-%s sort du secteur"_cp),
                                 {NumberText(k.X), NumberText(k.Y)}));
  k.X = k.Y = k.Torpedoes = 0;
  k.Energy = k.Shield = 0;
  UseLook(g.con, look::kPlainText);
}

void Collide(GameState& g, KipickSlot& k, int oX, int oY) {
  uint8_t code = g.SectorGrid[k.X][k.Y];
  ClearMessageArea(g);
  SetPendingMessage(
      g,
      // TRANSLATORS: %3$s is what it ran into: "une étoile", "un Kipick", "nous"... Centred on
      // the 40 columns when it fits; the French at its longest takes 44, the rest on the next row.
      g.con.Say(Tr("col 44 centred %=1,1,13", "Kipick au %1$s-%2$s collisionne avec %3$s"_cp),
                {NumberText(k.X), NumberText(k.Y), ObstacleName(g.con, code)}));
  if (k.Kind == kKindKipickDur && code == g.ShipCode)
    HitEndurci(g, kRamStrength, Tr("col 16", "Choc "_cp));
  if (!SectorViewDark(g)) {
    for (int n = 0; n < 10; ++n) {
      DrawAtSector(g, k.X, k.Y, KipickGlyph(g, k), look::kCollidingKipick);
      g.con.Pause(10);
      DrawAtSector(g, k.X, k.Y, SectorGlyph(g, code, false), look::kCollisionObstacle);
      g.con.Pause(10);
    }
  }
  k.X = static_cast<uint8_t>(oX);
  k.Y = static_cast<uint8_t>(oY);
  g.SectorGrid[oX][oY] = KipickSectorCode(k);
  UseLook(g.con, look::kPlainText);
  DrawSectorView(g);
}

void MoveTo(GameState& g, KipickSlot& k, int oX, int oY) {
  g.SectorGrid[k.X][k.Y] = KipickSectorCode(k);
  DrawAtSector(g, k.X, k.Y, KipickGlyph(g, k), look::kLitCell);  // also in a dark view
  UseLook(g.con, look::kPlainText);
  SetPendingMessage(
      g, g.con.Say(Tr("col 40 centred %=1", "Kipick au %1$s-%2$s bouge au %3$s-%4$s"_cp),
                   {NumberText(static_cast<uint16_t>(oX)), NumberText(static_cast<uint16_t>(oY)),
                    NumberText(k.X), NumberText(k.Y)}));
}

}  // namespace

std::string_view ObstacleName(const Console& con, uint8_t code) {
  switch (code) {
    case kStar:
      return con.Say(Tr("col 13", "une étoile"_cp));
    case kBase:
      return con.Say(Tr("col 13", "une Base"_cp));
    case kKipick:
      return con.Say(Tr("col 13", "un Kipick"_cp));
    case kKipickDur:
      return con.Say(Tr("col 13", "un Kipick Dur"_cp));
    case kEndurci:
    case kEndurciProtected:
      return con.Say(Tr("col 13", "nous"_cp));
    default:
      return {};
  }
}

// Example: at (8,8) in quadrant (10,10), direction 7 leads to (9,9), so both quadrant coordinates
// go up to 11 and wrap to (1,1).
void KipickStep(GameState& g, int slot, uint32_t d) {
  KipickSlot& k = g.KipickTable[slot];
  if (k.Energy < kMoveCost) return;
  k.Energy = static_cast<uint16_t>(k.Energy - kMoveCost);  // spent whatever comes of the step

  const int oX = k.X, oY = k.Y;
  // Emptied before the target is tested: a Kipick held back by a full quadrant then finds its own
  // cell free and is put down there by MoveTo.
  g.SectorGrid[oX][oY] = kEmpty;
  BlankInView(g, oX, oY);

  // Off the grid (0 or 9) means into the neighbouring quadrant.
  k.X = static_cast<uint8_t>(k.X + kDirections[d % 8].dx);
  k.Y = static_cast<uint8_t>(k.Y + kDirections[d % 8].dy);
  int cX = g.QuadX, cY = g.QuadY;
  bool departs = false;
  if (k.X == 0) cX -= 1, departs = true;
  if (k.X == 9) cX += 1, departs = true;
  if (k.Y == 0) cY -= 1, departs = true;
  if (k.Y == 9) cY += 1, departs = true;
  const uint8_t qX = WrapQuadrant(cX), qY = WrapQuadrant(cY);

  // A full quadrant takes no Kipick, nor lets one move inside it: it stays on its own cell.
  if (GetQuadrant(g, qX, qY).kipicks == kFullQuadrant) {
    k.X = static_cast<uint8_t>(oX);
    k.Y = static_cast<uint8_t>(oY);
    departs = false;
  }

  // Tested first because a departing Kipick's coordinates are off the grid and must not index it.
  if (departs)
    Depart(g, k, qX, qY);
  else if (g.SectorGrid[k.X][k.Y] != kEmpty)
    Collide(g, k, oX, oY);
  else
    MoveTo(g, k, oX, oY);
}

void KipickMove(GameState& g, int slot) {
  // A Kipick too weak to move draws no direction and shows nothing.
  if (g.KipickTable[slot].Energy >= kMoveCost) KipickStep(g, slot, g.Random(8));
}

// Of the draws 0 to 9, four fire the laser, three move and the last three do nothing.
void KipickAction(GameState& g, int slot, uint32_t r) {
  if (r <= 3)
    KipickLaserFire(g, slot);
  else if (r <= 6)
    KipickMove(g, slot);
}

void KipickTurn(GameState& g) {
  if (GetQuadrant(g, g.QuadX, g.QuadY).kipicks == 0) return;
  // Slots are numbered from 1, as when the quadrant was filled.
  for (int slot = 1; slot <= 10; ++slot) {
    if (g.KipickTable[slot].X == 0) continue;
    FullRedraw(g);
    // The torpedo does not replace the action below: a Kipick can do both in one turn.
    if (g.KipickTable[slot].Torpedoes > 0) {
      KipickTorpedoService(g, slot);
      if (g.GameOver) return;  // its torpedo destroyed the galaxy's last Kipick
    }
    KipickAction(g, slot, g.Random(10));
    // Shown at once, before the next Kipick acts and sets a message of its own.
    if (g.PendingMessage.flag) ShowPendingMessageInKipickTurn(g);
  }
  g.TurnUsed = 0;
  FullRedraw(g);
}
