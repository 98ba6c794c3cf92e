/*
 * Moves the ship through sectors and quadrants, one leg at a time. MoveCommand reads the mode,
 * count and direction, and MoveShip turns them into a MoveState that the helpers share. StepShip
 * flies a leg until the count runs out, an edge is crossed or something is met; after a crossing,
 * NextLeg resumes in the new quadrant with the steps left. Quadrant mode makes a short run by
 * sector first, then jumps if nothing was met. During a leg SectX and SectY keep its starting
 * point, and the moving position is in cx and cy.
 */
#include "ship/Movement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "console/Palette.h"
#include "console/Text.h"
#include "core/Quadrant.h"
#include "core/Saturate.h"
#include "hazards/EndOfTurn.h"
#include "hazards/EndurciHits.h"
#include "screens/Input.h"
#include "screens/Layout.h"
#include "screens/Looks.h"
#include "screens/Messages.h"
#include "screens/SectorView.h"
#include "ship/CommandGuard.h"

namespace {

constexpr uint16_t kMaxSteps = 10;
constexpr uint16_t kRunBeforeJump = 4;
constexpr int kLegsBySector = 4;
constexpr int kJumpCostPerQuadrant = 50;
constexpr uint16_t kKipickDurShock = 200;

uint16_t ChooseMode(GameState& g) {
  Console& con = g.con;
  if (g.settings.Commande_Affichage == kTypedCommands) {
    con.MoveCursor(1, 11);
    con.SetBackground(kBlue);
    con.WriteText("0");
    con.SetBackground(kBlack);
    // TRANSLATORS: "0=Secteur    1=Tableau", the digits in their own colour.
    con.WriteText(con.Say(Tr("col =12", "=Secteur    "_cp)));
    con.SetBackground(kBlue);
    con.WriteText("1");
    con.SetBackground(kBlack);
    con.WriteText(con.Say(Tr("col 26", "=Tableau"_cp)));
    con.WriteNewLine();
    con.WriteText(con.Say(Tr("col 32", "Choix ? "_cp)));
    return ReadInColour(g, kWhite, ReadCommandNumber);
  }
  int choice = ChooseOption(g, con.Say(Tr("col 40 centred", "Mode de déplacement"_cp)),
                            con.Say(Tr("col 40 centred", "Par secteur"_cp)),
                            con.Say(Tr("col 40 centred", "Par Tableau"_cp)));
  // Brings the menu's choice to the same 0 or 1 as the typed answer. A choice of 0 would become
  // 65535, which MoveCommand turns away as above 1.
  return static_cast<uint16_t>(choice - 1);
}

// Round(k × cos) or Round(k × sin): never more than one cell away from the previous step's.
int Offset(int k, double component) {
  // At 45 degrees, k = 1 gives 0.71 and k = 2 gives 1.41, which both round to 1: two steps in a
  // row can share a cell.
  return RoundToInt16(k * component);
}

void DrawShipStep(GameState& g, int fromX, int fromY, const MoveState& m) {
  SetCellColours(g, false);
  WriteAtSector(g, fromX, fromY, ' ');
  DrawEndurciAt(g, m.cx, m.cy, kLightGrey);
}

// The ship halts in the last cell of the leg before the obstacle; the whole move ends.
void StopBeforeObstacle(GameState& g, MoveState& m) {
  // Going back one step and recomputing from the leg's start gives the previous cell. An obstacle
  // met at k = 1 gives k = 0, so the ship stays where the leg began.
  m.k = static_cast<int8_t>(m.k - 1);
  g.SectX = static_cast<uint8_t>(g.SectX + Offset(m.k, std::cos(m.angle)));
  g.SectY = static_cast<uint8_t>(g.SectY + Offset(m.k, std::sin(m.angle)));
  g.SectorGrid[g.SectX][g.SectY] = g.ShipCode;
  g.TurnUsed = 1;
  g.RedrawWanted = 1;
}

void EnterNeighbour(GameState& g, MoveState& m) {
  // The step over the edge counts as travelled: with 10 steps and a crossing at k = 4, 6 remain.
  m.steps = static_cast<uint16_t>(std::max(0, m.steps - m.k));
  m.k = 1;
  ChangeQuadrant(g);
  m.Crossed = true;
  g.ChartMemory[g.QuadX][g.QuadY] = 1;
}

// One of the four edge checks: the cell coordinate past the edge towards way (-1 or +1) takes
// the ship into the neighbouring quadrant, entering on the opposite side.
void CrossAt(GameState& g, MoveState& m, int8_t& cell, uint8_t& sect, uint8_t& quad, int way) {
  if (cell != (way < 0 ? 0 : 9)) return;
  // May leave 0 or 11 here for a moment; ChangeQuadrant, called through EnterNeighbour, wraps it
  // before the quadrant is entered.
  quad = static_cast<uint8_t>(quad + way);
  cell = way < 0 ? 8 : 1;
  sect = static_cast<uint8_t>(cell);
  EnterNeighbour(g, m);
}

void NextLeg(GameState& g, MoveState& m) {
  // The ship is about to leave its entry cell, so its mark must go. Crossed has to be cleared too,
  // or StepShip would return after its first step.
  g.SectorGrid[g.SectX][g.SectY] = kEmpty;
  m.Crossed = false;
  StepShip(g, m);
}

void MoveBySector(GameState& g, MoveState& m) {
  StepShip(g, m);
  for (int leg = 2; leg <= kLegsBySector && m.Crossed && !g.GameOver; ++leg) NextLeg(g, m);
}

// Quadrant coordinates after a jump come back into 1..10.
int WrapQuadrant(int q) {
  // One correction is enough: with at most 10 steps from 1..10, q lies between -9 and 20, and
  // these become 1 and 10.
  if (q > 10) q -= 10;
  if (q < 1) q += 10;
  return q;
}

void Jump(GameState& g, const MoveState& m) {
  int newX = g.QuadX + Offset(m.steps, std::cos(m.angle));
  int newY = g.QuadY + Offset(m.steps, std::sin(m.angle));
  g.ChartMemory[g.QuadX][g.QuadY] = 1;
  // The price follows the steps asked for, not the distance gained: 10 steps to the right cost 500
  // and wrap back to the same column.
  g.OtherEnergy = SaturateInt16(int64_t{g.OtherEnergy} - kJumpCostPerQuadrant * m.steps);
  g.QuadX = static_cast<uint8_t>(WrapQuadrant(newX));
  g.QuadY = static_cast<uint8_t>(WrapQuadrant(newY));
  EnterQuadrant(g);
  g.SectorGrid[g.SectX][g.SectY] = g.ShipCode;
}

void MoveByQuadrant(GameState& g, MoveState& m) {
  uint16_t quadrants = m.steps;
  // StepShip counts in sectors, so steps is lent to the run and restored before Jump reads it as
  // quadrants. Meeting anything on the run, even a base, sets Stopped and cancels the jump along
  // with its cost.
  m.steps = kRunBeforeJump;
  StepShip(g, m);
  if (m.Crossed && !g.GameOver) NextLeg(g, m);
  m.steps = quadrants;
  if (!m.Stopped && !g.GameOver) Jump(g, m);
}

}  // namespace

void MoveCommand(GameState& g) {
  Console& con = g.con;
  UseLook(con, look::kPlainText);
  ClearMessageArea(g);
  uint16_t mode = ChooseMode(g);
  if (mode > 1) return;
  // The guard applies to quadrant mode alone; moving by sector goes ahead without it.
  if (mode == 1 && !CommandGuard(g, 1)) return;
  ClearMessageArea(g);
  con.MoveCursor(1, 11);
  con.WriteText(con.Say(Tr("col 32", "Nombre de case ? "_cp)));
  con.SetForeground(kWhite);
  uint16_t steps = ReadCommandNumber(g);
  con.WriteText(con.Say(Tr("col 32", "Direction ? "_cp)));
  double degrees = ReadRealNumber(g);
  con.SetForeground(kLightGrey);
  MoveShip(g, mode, steps, degrees);
}

void MoveShip(GameState& g, uint16_t mode, uint16_t steps, double degrees) {
  MoveState m;
  m.mode = mode;
  // Turns a compass direction into screen axes, where y grows downwards: 0 becomes 270 degrees,
  // with cos 0 and sin -1, and 90 becomes 360, with cos 1 and sin 0.
  m.angle = (degrees + 270) * std::numbers::pi / 180;
  m.steps = std::min(steps, kMaxSteps);
  g.SectorGrid[g.SectX][g.SectY] = kEmpty;
  if (g.MegaShieldOn) g.MegaShieldTurns = static_cast<int16_t>(g.MegaShieldTurns + 1);
  if (m.mode == 0)
    MoveBySector(g, m);
  else
    MoveByQuadrant(g, m);
  if (g.GameOver) return;
  g.TurnUsed = 1;
  UseLook(g.con, look::kPlainText);
  g.RedrawWanted = 1;
}

void StepShip(GameState& g, MoveState& m) {
  m.cx = static_cast<int8_t>(g.SectX);
  m.cy = static_cast<int8_t>(g.SectY);
  m.k = 1;
  do {
    int fromX = m.cx, fromY = m.cy;
    // Each cell is computed from the leg's start rather than from the previous cell, so rounding
    // errors do not add up. SectX and SectY must therefore stay unchanged until the leg ends.
    m.cx = static_cast<int8_t>(g.SectX + Offset(m.k, std::cos(m.angle)));
    m.cy = static_cast<int8_t>(g.SectY + Offset(m.k, std::sin(m.angle)));
    CrossEdge(g, m);
    if (m.Crossed) return;
    DrawShipStep(g, fromX, fromY, m);
    g.con.Pause(20);
    // A turn passes for each step, until a base has been met: Stopped then stays set and the
    // remaining steps skip EndOfTurn.
    if (!m.Stopped) {
      EndOfTurn(g);
      if (g.GameOver) return;
    }
    // Read after EndOfTurn, so the ship meets the cell as that turn left it.
    uint8_t met = g.SectorGrid[m.cx][m.cy];
    if (met != kEmpty) {
      m.Stopped = true;
      if (met == kKipickDur) HitEndurci(g, kKipickDurShock, Tr("col 16", "Choc "_cp));
      if (met != kBase) {
        StopBeforeObstacle(g, m);
        return;
      }
      ConsumeBase(g, static_cast<uint8_t>(m.cx), static_cast<uint8_t>(m.cy), kEmpty);  // flies on
    }
    // Three steps run k through 1, 2 and 3. The test comes last, so a leg takes one step even when
    // a crossing has brought steps down to 0.
    m.k = static_cast<int8_t>(m.k + 1);
  } while (m.k - 1 < m.steps);
  g.SectX = static_cast<uint8_t>(m.cx);
  g.SectY = static_cast<uint8_t>(m.cy);
  g.SectorGrid[g.SectX][g.SectY] = g.ShipCode;
  g.TurnUsed = 1;
}

void CrossEdge(GameState& g, MoveState& m) {
  // Only the crossed coordinate changes; the other goes back to its value at the leg's start.
  CrossAt(g, m, m.cx, g.SectX, g.QuadX, -1);
  // A crossing to the left has already set cx to 8, so this check cannot undo it. At a corner an x
  // check and a y check both act, and the second takes one more step off the count.
  CrossAt(g, m, m.cx, g.SectX, g.QuadX, +1);
  CrossAt(g, m, m.cy, g.SectY, g.QuadY, -1);
  CrossAt(g, m, m.cy, g.SectY, g.QuadY, +1);
}

void ChangeQuadrant(GameState& g) {
  if (g.QuadX == 0) g.QuadX = 10;
  if (g.QuadX == 11) g.QuadX = 1;
  if (g.QuadY == 0) g.QuadY = 10;
  if (g.QuadY == 11) g.QuadY = 1;
  EnterQuadrant(g);
  DrawSectorView(g);
  DrawGalaxyChart(g);
}

void ConsumeBase(GameState& g, uint8_t x, uint8_t y, uint8_t code) {
  const Settings& s = g.settings;
  g.Torpedoes = static_cast<uint8_t>(s.MaxTorpille);
  g.TotalEnergy = SaturateInt16(s.MaxEnergy);
  // With MaxEnergy 3000 and ShieldRate 40, the shield gets 1200 and OtherEnergy the other 1800.
  g.ShieldEnergy = RoundToInt16(g.ShieldRate / 100.0 * s.MaxEnergy);
  g.OtherEnergy = SaturateInt16(int64_t{s.MaxEnergy} - g.ShieldEnergy);
  for (int device = 1; device <= 10; ++device) g.DeviceDamage[device] = 0;
  --g.BasesLeft;
  QuadrantCounts here = GetQuadrant(g, g.QuadX, g.QuadY);
  SetQuadrant(g, g.QuadX, g.QuadY, here.kipicks, here.bases > 0 ? here.bases - 1 : 0, here.stars);
  g.SectorGrid[x][y] = code;
  SetPendingMessage(g, g.con.Say(Tr("col 40 centred", "Plein d'énergie achevé"_cp)));
  g.con.Pause(20);
}
