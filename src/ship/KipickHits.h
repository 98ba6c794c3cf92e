// What every weapon ends in: Kipicks destroyed or damaged, blasts on stars and bases.
#pragma once
#include <cstdint>
#include <string_view>

#include "console/Catalogue.h"
#include "console/Text.h"
#include "core/GameState.h"

// How a weapon's report names what it hit: "Kipick en (3-4) sectors Détruit" (where, with the
// red "Détruit" or the blue word), and under it the survivor's energy ("Kipick à 812").
struct HitReport {
  catalogue::MarkedText where;  // %1$s, %2$s: the sector's x and y; %3$s: the word
  catalogue::MarkedText word;
  catalogue::MarkedText label;  // %s: the energy left
};

namespace hit {
inline constexpr catalogue::MarkedText kKipickAt =
    // TRANSLATORS: the sector, then the red "Détruit" or a blue word such as "endommagé".
    Tr("col 40 %=1,1,12", "Kipick en (%1$s-%2$s) sectors %3$s"_cp);
inline constexpr catalogue::MarkedText kKipickDurAt =
    // TRANSLATORS: the sector, then the red "Détruit" or the blue "endommagé".
    Tr("col 40 %=1,1,12", "KipickDur en (%1$s-%2$s) sectors %3$s"_cp);
inline constexpr HitReport kKipick{kKipickAt, Tr("col 12", "endommagé"_cp),
                                   Tr("col 40 %=5", "Kipick à %s"_cp)};
inline constexpr HitReport kKipickDur{kKipickDurAt, Tr("col 12", "endommagé"_cp),
                                      Tr("col 40 %=5", "KipickDur à %s"_cp)};
inline constexpr HitReport kBomb{kKipickAt, Tr("col 12", "Endommagé"_cp),
                                 Tr("col 40 %=5", "Kipick à %s"_cp)};
inline constexpr HitReport kLaser{kKipickAt, Tr("col 12", "Endommagé"_cp),
                                  Tr("col 40 %=5", "Kipick en %s"_cp)};
}  // namespace hit

// byEndurciTorpedo: a KipickDur destroyed this way throws its cross of debris.
void HitKipick(GameState& g, uint8_t x, uint8_t y, uint16_t strength, const HitReport& report,
               bool byEndurciTorpedo = false);
void DestroyKipick(GameState& g, int slot, catalogue::MarkedText where,
                   bool byEndurciTorpedo = false);
void ReportKipickDamage(GameState& g, int slot, const HitReport& report);
void DestroyStar(GameState& g, int x, int y);
void DestroyBase(GameState& g, int x, int y);
void KipickDurBlast(GameState& g, int x, int y);
void DebrisHit(GameState& g, int x, int y);

// A star or base caught by a blast: flashed with the glyph, then destroyed. False when the
// sector holds neither.
bool BlastStarOrBase(GameState& g, int x, int y, uint8_t glyph);
// The survivor of a hit keeps 30 % of what is left as shield and the rest as energy.
void ResplitKipick(KipickSlot& k, int64_t remainder);
