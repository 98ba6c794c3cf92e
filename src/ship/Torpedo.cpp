/*
 * Fires a torpedo from the ship and settles what it meets. TorpedoCommand checks the guard and the
 * stock and asks for an angle; FireTorpedo rejects unusable angles, then lets EndurciTorpedoFlight
 * advance cell by cell until it leaves the quadrant or finds an occupied cell. Each kind of object
 * has its own outcome, and hitting a base refills the ship through ConsumeBase. The torpedo is
 * paid for after the flight.
 */
#include "ship/Torpedo.h"

#include <cmath>
#include <numbers>

#include "console/Palette.h"
#include "console/Text.h"
#include "core/Quadrant.h"
#include "hazards/EndurciHits.h"
#include "screens/Input.h"
#include "screens/Looks.h"
#include "screens/Messages.h"
#include "screens/SectorView.h"
#include "ship/CommandGuard.h"
#include "ship/KipickHits.h"
#include "ship/Movement.h"

namespace {

double AskAngle(GameState& g) {
  ClearMessageArea(g);
  g.con.MoveCursor(1, 12);
  g.con.SetForeground(kGreen);
  g.con.WriteText(g.con.Say(Tr("col 40", "  < < < < Torpedo Service > > > >"_cp)));
  g.con.WriteNewLine();
  g.con.SetForeground(kLightGrey);
  g.con.WriteText(g.con.Say(Tr("col 28", "Angle de visée ? "_cp)));
  return ReadInColour(g, kRed, ReadRealNumber);
}

// The five flashes that open every meeting, and what the cell shows after them.
void Meet(GameState& g, int x, int y, uint8_t glyph, uint8_t settled) {
  FlashTorpedoStrike(g, x, y, glyph, kYellow, kYellow);
  DrawSettled(g, x, y, settled);
}

void MeetStar(GameState& g, int x, int y) {
  Meet(g, x, y, g.settings.Code_Etoile, ' ');
  RemoveStar(g, x, y);
}

// One time in five the KipickDur sends the torpedo back, MégaShield or not.
// Returns whether it did.
bool MeetKipickDur(GameState& g, int x, int y) {
  const Settings& s = g.settings;
  Meet(g, x, y, s.Code_KipickDur, s.Code_KipickDur);
  // Of the five draws, only 1 reflects; the other four strike the KipickDur as a normal hit.
  if (g.Random(5) != 1) {
    HitKipick(g, uint8_t(x), uint8_t(y), kTorpedoStrength, hit::kKipickDur, true);
    return false;
  }
  Meet(g, g.SectX, g.SectY, s.Code_KipickDur, s.Code_KipickDur);
  ClearMessageArea(g);
  g.con.MoveCursor(1, 11);
  g.con.SetColours(kYellow, kBlack);
  g.con.WriteText(g.con.Say(Tr("col 40", "Le KipickDur réfléchit la Torpille"_cp)));
  g.con.WriteNewLine();
  g.con.SetForeground(kLightGrey);
  HitEndurci(g, kTorpedoStrength, Tr("col 16", "Miror Torpedo"_cp));
  return true;
}

}  // namespace

void TorpedoCommand(GameState& g) {
  if (!CommandGuard(g, 5)) return;
  if (g.Torpedoes == 0) {
    SetPendingMessage(
        g, g.con.Say(Tr("col 40 centred", "Sorry Sir. There is no torpedo available"_cp)));
    return;
  }
  // Stars and bases are still fair targets.
  if (GetQuadrant(g, g.QuadX, g.QuadY).kipicks == 0)
    SetPendingMessage(g, g.con.Say(Tr("col 40 centred", "* * * No Kipick here * * *"_cp)));
  FireTorpedo(g, AskAngle(g));
}

void FireTorpedo(GameState& g, double degrees) {
  // Negative angles are accepted: -90 gives 180 degrees after the shift, so cos is -1 and the
  // torpedo flies left. A refused angle costs neither torpedo nor turn.
  if (!(degrees <= 360)) return;  // NaN too
  double theta = (degrees + 270) * std::numbers::pi / 180;
  // Minus infinity passes the test above and is caught here.
  if (!std::isfinite(theta)) return;  // no direction to fly in
  ShowShooter(g, g.SectX, g.SectY, g.settings.Code_Endurci);
  EndurciTorpedoFlight(g, theta);
  if (g.GameOver) return;
  DrawSettled(g, g.SectX, g.SectY, g.settings.Code_Endurci);
  // Subtracted after the flight because hitting a base resets the stock: with a maximum of 10 the
  // ship ends with 9. The stock must be at least 1 on entry, as TorpedoCommand ensures, or a count
  // of 0 would wrap to 255.
  g.Torpedoes = static_cast<uint8_t>(g.Torpedoes - 1);
  g.RedrawWanted = 1;
  g.TurnUsed = 1;
}

TorpedoStop EndurciTorpedoFlight(GameState& g, double theta) {
  const Settings& s = g.settings;
  int px = g.SectX, py = g.SectY;
  for (int i = 1; i <= kTorpedoRange; ++i) {
    int fromX = px, fromY = py;
    // At most 50 sectors from the Endurci: always within a signed byte.
    px = g.SectX + static_cast<int>(std::lround(i * std::cos(theta)));
    py = g.SectY + static_cast<int>(std::lround(i * std::sin(theta)));
    // Must come before the grid is read, since px and py may now be off the grid.
    if (!InsideQuadrant(px, py)) {
      SetPendingMessage(g, g.con.Say(Tr("col 40 centred", "Torpedo Out"_cp)));
      break;
    }
    DrawTorpedoStep(g, fromX, fromY, px, py, g.SectX, g.SectY, s.Code_Endurci);
    uint8_t code = g.SectorGrid[px][py];
    // Steeply slanted or diagonal flights can visit a cell twice in a row; an empty cell just lets
    // the flight go on.
    if (code == kEmpty) continue;
    switch (code) {
      case kStar:
        MeetStar(g, px, py);
        break;
      case kBase:
        Meet(g, px, py, s.Code_Base, s.Code_Base);
        ConsumeBase(g, uint8_t(px), uint8_t(py), 0);
        break;
      case kKipick:
        Meet(g, px, py, s.Code_Kipick, s.Code_Kipick);
        HitKipick(g, uint8_t(px), uint8_t(py), kTorpedoStrength, hit::kKipick);
        break;
      case kKipickDur:
        if (MeetKipickDur(g, px, py)) {
          // After a reflection the torpedo ends on the ship, so the returned stop is the ship's
          // own sector.
          px = g.SectX;
          py = g.SectY;
        }
        break;
      default:
        break;
    }
    // The breaks above leave only the switch; this one ends the flight. An occupied cell with an
    // unlisted code stops the torpedo too, without further effect.
    break;
  }
  return {static_cast<int8_t>(px), static_cast<int8_t>(py)};
}
