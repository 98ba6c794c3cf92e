/*
 * Carries out what a weapon does to its target and keeps the grid, the Kipick slots and the counts
 * in step with the screen. HitKipick finds the slot and either destroys the Kipick or splits what
 * is left and reports it. A KipickDur killed by the Endurci's torpedo goes on to KipickDurBlast,
 * whose debris can take stars, bases and the unshielded Endurci but no Kipick, so one blast can't
 * start another. Destroying the last Kipick can show the victory screen, so callers must check
 * GameOver before going on.
 */
#include "ship/KipickHits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "console/Numbers.h"
#include "console/Palette.h"
#include "console/Text.h"
#include "core/Quadrant.h"
#include "hazards/EndOfGame.h"
#include "hazards/EndurciHits.h"
#include "screens/Layout.h"
#include "screens/Looks.h"
#include "screens/Messages.h"
#include "screens/SectorView.h"
#include "ship/Movement.h"

namespace {

constexpr int16_t kReward = 10;

using Cells = std::array<std::pair<int, int>, 4>;
bool AnyInsideQuadrant(const Cells& cells) {
  return std::any_of(cells.begin(), cells.end(),
                     [](auto c) { return InsideQuadrant(c.first, c.second); });
}

// "Kipick en (3-4) sectors Détruit" and the like at the cursor, the word in its colour.
void WriteWhere(GameState& g, catalogue::MarkedText where, const KipickSlot& k,
                std::string_view word, int colour) {
  // Taken before writing, so the coordinates keep the colour of the words around them.
  int words = g.con.Foreground();
  g.con.WriteSaid(where, {{NumberText(k.X), words}, {NumberText(k.Y), words}, {word, colour}});
}

void AnnounceDestruction(GameState& g, catalogue::MarkedText where, const KipickSlot& k) {
  ClearMessageArea(g);
  WriteWhere(g, where, k, g.con.Say(Tr("col 12", "Détruit"_cp)), kRed);
  g.con.WriteNewLine();
  g.con.SetForeground(kLightGrey);
  g.con.WriteText(g.CheerMessages[1 + g.Random(10)]);
}

// Needs the slot's X and Y, so it runs before the slot is cleared. The cell is blanked in lit
// colours whatever the state of the lighting.
void BlankDestroyedCell(GameState& g, const KipickSlot& k) {
  g.SectorGrid[k.X][k.Y] = kEmpty;
  SetCellColours(g, false);
  WriteAtSector(g, k.X, k.Y, ' ');
  UseLook(g.con, look::kPlainText);
}

// Counts in step: the quadrant, the galaxy, and the Endurci's reward, which saturates
// rather than wrapping a full ship into negative energy.
void CountDestruction(GameState& g) {
  // Read afresh here, after any blast, so changes it made to the stars and bases are kept. The
  // count must be at least 1: an 8-bit 0 would wrap to 255.
  QuadrantCounts q = GetQuadrant(g, g.QuadX, g.QuadY);
  SetQuadrant(g, g.QuadX, g.QuadY, static_cast<uint8_t>(q.kipicks - 1), q.bases, q.stars);
  g.KipicksLeft = static_cast<uint8_t>(g.KipicksLeft - 1);
  // The sum is made in int before the limit applies: 32760 + 10 gives 32770 and is stored as
  // 32767.
  g.OtherEnergy = static_cast<int16_t>(std::min(g.OtherEnergy + kReward, 32767));
}

}  // namespace

void ResplitKipick(KipickSlot& k, int64_t remainder) {
  // Energy is found by subtraction, so rounding loses nothing: 100 splits into 30 and 70, 11 into
  // 3 and 8.
  int64_t shield = std::llround(static_cast<double>(remainder) * 0.3);
  k.Shield = static_cast<uint16_t>(shield);
  k.Energy = static_cast<uint16_t>(remainder - shield);
}

void HitKipick(GameState& g, uint8_t x, uint8_t y, uint16_t strength, const HitReport& report,
               bool byEndurciTorpedo) {
  int target = 0;
  for (int s = 1; s <= 10; ++s) {
    const KipickSlot& k = g.KipickTable[s];
    if (k.X != 0 && k.X == x && k.Y == y) target = s;
  }
  // A Kipick sector with no live slot behind it has nothing to hit.
  if (target == 0) return;
  KipickSlot& k = g.KipickTable[target];
  // Energy alone decides survival, and a tie survives. With energy 300 and shield 200, a hit of
  // 301 destroys; a hit of 250 leaves 250, split into shield 75 and energy 175.
  if (k.Energy < strength) {
    DestroyKipick(g, target, report.where, byEndurciTorpedo);
    return;
  }
  // 64 bits hold the sum of two full 16-bit values, and the test above keeps the result from being
  // negative.
  ResplitKipick(k, int64_t{k.Energy} + k.Shield - strength);
  ReportKipickDamage(g, target, report);
}

void DestroyKipick(GameState& g, int slot, catalogue::MarkedText where, bool byEndurciTorpedo) {
  KipickSlot& k = g.KipickTable[slot];
  // Settled now, because the slot is reset before the victory test needs the answer.
  bool blast = k.Kind == kKindKipickDur && byEndurciTorpedo;
  AnnounceDestruction(g, where, k);
  BlankDestroyedCell(g, k);
  // After the dead Kipick's cell is emptied, so redraws don't bring it back, and before the reset,
  // while the slot still has its position.
  if (blast) KipickDurBlast(g, k.X, k.Y);
  if (k.Kind == kKindKipickDur) g.KipickDurGrid[g.QuadX][g.QuadY] -= 1;
  // Only the kind outlives the reset of the slot.
  uint8_t kind = k.Kind;
  k = KipickSlot{};
  k.Kind = kind;
  g.con.Pause(g.settings.Wait);
  CountDestruction(g);
  // The blast's own debris are still flying: that victory waits for the end of the turn.
  if (g.KipicksLeft == 0 && !blast) {
    VictoryScreen(g);
    return;
  }
  // The quadrant's last Kipick is gone, so the alert level is worked out again and the screen
  // redrawn.
  if (GetQuadrant(g, g.QuadX, g.QuadY).kipicks == 0) {
    UpdateAlertLevel(g);
    g.RedrawWanted = 1;
  }
}

// Called after ResplitKipick, so the energy shown is what the survivor has now.
void ReportKipickDamage(GameState& g, int slot, const HitReport& report) {
  const KipickSlot& k = g.KipickTable[slot];
  ClearMessageArea(g);
  WriteWhere(g, report.where, k, g.con.Say(report.word), kBlue);
  g.con.WriteNewLine();
  g.con.SetForeground(kLightGrey);
  g.con.WriteText(g.con.Say(report.label, {NumberText(k.Energy)}));
  g.con.Pause(g.settings.Wait);
}

void DestroyStar(GameState& g, int x, int y) {
  RemoveStar(g, x, y);
  SetBlastColours(g);
  WriteAtSector(g, x, y, ' ');
}

void DestroyBase(GameState& g, int x, int y) {
  SetBlastColours(g);
  ConsumeBase(g, static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0);
  // Set again so that the blank gets the blast's colours whatever ConsumeBase left in the console.
  SetBlastColours(g);
  WriteAtSector(g, x, y, ' ');
  g.SectorGrid[x][y] = kEmpty;
}

// A cross grows outwards in groups of four rings, and the edge is tested only between groups. From
// (4, 4), ring 5 is wholly outside and it stops after four; from (1, 4), ring 5 reaches (6, 4) and
// a second group runs. Ring 9 is outside from any sector, so two groups are the most.
void KipickDurBlast(GameState& g, int x, int y) {
  auto arms = [x, y](int r) { return Cells{{{x - r, y}, {x + r, y}, {x, y - r}, {x, y + r}}}; };
  int r = 1;
  do {
    for (int burst = 0; burst < 4; ++burst, ++r) {
      // All four explosions are drawn before any damage, so they show together although the hits
      // flash one after another.
      for (auto [ax, ay] : arms(r)) {
        if (!InsideQuadrant(ax, ay)) continue;
        DrawAtSector(g, ax, ay, g.settings.Code_Explosion, look::kExplosion);
      }
      for (auto [ax, ay] : arms(r)) DebrisHit(g, ax, ay);
      g.con.Pause(20);
      g.con.WaitRetrace();
      // Redrawn from the grid, which removes the explosions and shows what the debris left.
      for (auto [ax, ay] : arms(r)) RedrawCell(g, ax, ay);
    }
  } while (AnyInsideQuadrant(arms(r)));
}

bool BlastStarOrBase(GameState& g, int x, int y, uint8_t glyph) {
  // Indexes the grid unchecked: both callers have tested the sector first. The code is kept for
  // the choice after the flash, and the sector is emptied only then, because FlashCell redraws
  // from the grid.
  uint8_t code = g.SectorGrid[x][y];
  if (code != kStar && code != kBase) return false;
  FlashCell(g, x, y, glyph);
  if (code == kStar)
    DestroyStar(g, x, y);
  else
    DestroyBase(g, x, y);
  return true;
}

void DebrisHit(GameState& g, int x, int y) {
  if (!InsideQuadrant(x, y)) return;
  uint8_t explosion = g.settings.Code_Explosion;
  if (BlastStarOrBase(g, x, y, explosion)) return;
  // The debris spare the Kipicks and the Endurci under its MégaShield.
  if (g.SectorGrid[x][y] == kEndurci) {
    FlashCell(g, x, y, explosion);
    HitEndurci(g, 500, Tr("col 16", "débris"_cp));
  }
}
