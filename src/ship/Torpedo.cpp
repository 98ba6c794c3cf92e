#include "ship/Torpedo.h"

#include <cmath>
#include <numbers>

#include "console/Palette.h"
#include "console/Text.h"
#include "hazards/EndurciHits.h"
#include "screens/Input.h"
#include "screens/Looks.h"
#include "screens/Messages.h"
#include "screens/SectorView.h"
#include "ship/CommandGuard.h"
#include "ship/KipickHits.h"
#include "ship/Movement.h"

namespace {

constexpr int kFlightSteps = 50;
constexpr uint16_t kTorpedoStrength = 500;

double AskAngle(GameState& g) {
  ClearMessageArea(g);
  g.con.MoveCursor(1, 12);
  g.con.SetForeground(kGreen);
  g.con.WriteText("  < < < < Torpedo Service > > > >");
  g.con.WriteNewLine();
  g.con.SetForeground(kLightGrey);
  g.con.WriteText("Angle de visée ? "_cp);
  return ReadInColour(g, kRed, ReadRealNumber);
}

// The five flashes that open every meeting.
void FlashMeeting(GameState& g, int x, int y, uint8_t glyph) {
  for (int i = 0; i < 5; ++i) {
    g.con.SetColours(kYellow, kBrown);
    WriteAtSector(g, x, y, glyph);
    g.con.Pause(10);
    WriteAtSector(g, x, y, g.settings.CodeTorpille);
    g.con.Pause(10);
  }
}

// What the cell shows once the flashes are over, in the colours of the lit view.
void WriteSettled(GameState& g, int x, int y, uint8_t glyph) {
  UseLook(g.con, look::kLitCell);
  WriteAtSector(g, x, y, glyph);
  UseLook(g.con, look::kPlainText);
}

void MeetStar(GameState& g, int x, int y) {
  FlashMeeting(g, x, y, g.settings.Code_Etoile);
  WriteSettled(g, x, y, ' ');
  g.SectorGrid[x][y] = kEmpty;
  QuadrantCounts q = GetQuadrant(g, g.QuadX, g.QuadY);
  SetQuadrant(g, g.QuadX, g.QuadY, q.kipicks, q.bases, static_cast<uint8_t>(q.stars - 1));
}

// One time in five the KipickDur sends the torpedo back, MégaShield or not.
// Returns whether it did.
bool MeetKipickDur(GameState& g, int x, int y) {
  const Settings& s = g.settings;
  FlashMeeting(g, x, y, s.Code_KipickDur);
  WriteSettled(g, x, y, s.Code_KipickDur);
  if (g.Random(5) != 1) {
    HitKipick(g, uint8_t(x), uint8_t(y), kTorpedoStrength, "KipickDur en (", "endommagé"_cp,
              "KipickDur à "_cp, true);
    return false;
  }
  FlashMeeting(g, g.SectX, g.SectY, s.Code_KipickDur);
  WriteSettled(g, g.SectX, g.SectY, s.Code_KipickDur);
  ClearMessageArea(g);
  g.con.MoveCursor(1, 11);
  g.con.SetColours(kYellow, kBlack);
  g.con.WriteText("Le KipickDur réfléchit la Torpille"_cp);
  g.con.WriteNewLine();
  g.con.SetForeground(kLightGrey);
  HitEndurci(g, kTorpedoStrength, "Miror Torpedo");
  return true;
}

void DrawFlightStep(GameState& g, int fromX, int fromY, int x, int y) {
  UseLook(g.con, look::kLitCell);
  WriteAtSector(g, fromX, fromY, ' ');
  UseLook(g.con, look::kFiring);
  WriteAtSector(g, x, y, g.settings.CodeTorpille);
  WriteAtSector(g, g.SectX, g.SectY, g.settings.Code_Endurci);
  UseLook(g.con, look::kLitCell);
  g.con.Pause(20);
}

}  // namespace

void TorpedoCommand(GameState& g) {
  if (!CommandGuard(g, 5)) return;
  if (g.Torpedoes == 0) {
    SetPendingMessage(g, "Sorry Sir. There is no torpedo available");
    return;
  }
  // Stars and bases are still fair targets.
  if (GetQuadrant(g, g.QuadX, g.QuadY).kipicks == 0)
    SetPendingMessage(g, "* * * No Kipick here * * *");
  FireTorpedo(g, AskAngle(g));
}

void FireTorpedo(GameState& g, double degrees) {
  if (!(degrees <= 360)) return;  // NaN too
  double theta = (degrees + 270) * std::numbers::pi / 180;
  if (!std::isfinite(theta)) return;  // no direction to fly in
  UseLook(g.con, look::kFiring);
  WriteAtSector(g, g.SectX, g.SectY, g.settings.Code_Endurci);
  UseLook(g.con, look::kLitCell);
  g.con.Pause(20);
  EndurciTorpedoFlight(g, theta);
  if (g.GameOver) return;
  UseLook(g.con, look::kLitCell);
  WriteAtSector(g, g.SectX, g.SectY, g.settings.Code_Endurci);
  UseLook(g.con, look::kPlainText);
  g.Torpedoes = static_cast<uint8_t>(g.Torpedoes - 1);
  g.RedrawWanted = 1;
  g.TurnUsed = 1;
}

TorpedoStop EndurciTorpedoFlight(GameState& g, double theta) {
  const Settings& s = g.settings;
  int px = g.SectX, py = g.SectY;
  for (int i = 1; i <= kFlightSteps; ++i) {
    int fromX = px, fromY = py;
    // At most 50 sectors from the Endurci: always within a signed byte.
    px = g.SectX + static_cast<int>(std::lround(i * std::cos(theta)));
    py = g.SectY + static_cast<int>(std::lround(i * std::sin(theta)));
    if (!InsideQuadrant(px, py)) {
      SetPendingMessage(g, "Torpedo Out");
      break;
    }
    DrawFlightStep(g, fromX, fromY, px, py);
    uint8_t code = g.SectorGrid[px][py];
    if (code == kEmpty) continue;
    switch (code) {
      case kStar: MeetStar(g, px, py); break;
      case kBase:
        FlashMeeting(g, px, py, s.Code_Base);
        WriteSettled(g, px, py, s.Code_Base);
        ConsumeBase(g, uint8_t(px), uint8_t(py), 0);
        break;
      case kKipick:
        FlashMeeting(g, px, py, s.Code_Kipick);
        WriteSettled(g, px, py, s.Code_Kipick);
        HitKipick(g, uint8_t(px), uint8_t(py), kTorpedoStrength, "Kipick en (", "endommagé"_cp,
                  "Kipick à "_cp);
        break;
      case kKipickDur:
        if (MeetKipickDur(g, px, py)) {
          px = g.SectX;
          py = g.SectY;
        }
        break;
      default: break;
    }
    break;
  }
  return {static_cast<int8_t>(px), static_cast<int8_t>(py)};
}
