// What every weapon ends in: Kipicks destroyed or damaged, blasts on stars and bases.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/GameState.h"

// byEndurciTorpedo: a KipickDur destroyed this way throws its cross of debris.
void HitKipick(GameState& g, uint8_t x, uint8_t y, uint16_t strength, std::string_view prefix, std::string_view word, std::string_view label, bool byEndurciTorpedo = false);
void DestroyKipick(GameState& g, int slot, std::string_view prefix, bool byEndurciTorpedo = false);
void ReportKipickDamage(GameState& g, int slot, std::string_view prefix, std::string_view word, std::string_view label);
void DestroyStar(GameState& g, int x, int y);
void DestroyBase(GameState& g, int x, int y);
void KipickDurBlast(GameState& g, int x, int y);
void DebrisHit(GameState& g, int x, int y);

// A star or base caught by a blast: flashed with the glyph, then destroyed. False when the
// sector holds neither.
bool BlastStarOrBase(GameState& g, int x, int y, uint8_t glyph);
// The survivor of a hit keeps 30 % of what is left as shield and the rest as energy.
void ResplitKipick(KipickSlot& k, int64_t remainder);
