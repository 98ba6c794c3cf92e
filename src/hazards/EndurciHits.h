// Hits on the Endurci: absorbed by the shield, or a breach that damages a device.
#pragma once
#include <cstdint>
#include <string_view>

#include "console/Catalogue.h"
#include "console/Text.h"
#include "core/GameState.h"

// The draw of a strain (2 to 10) that wipes the chart memory instead of damaging a device.
constexpr uint32_t kChartWiped = 8;

// cause: what struck, shown after "Bouclier contre " ("Choc ", "an Asteroid").
void HitEndurci(GameState& g, uint16_t strength, catalogue::MarkedText cause);
// The labels of the shield's energy and of the other energy, each %s the value in its colour.
// TRANSLATORS: the shield's energy, up to 5 digits, in magenta.
inline constexpr catalogue::MarkedText kShieldAt = Tr("col 40 %=5", "Endurci bouclier à %s"_cp);
// TRANSLATORS: the other energy, up to 5 digits, in light magenta.
inline constexpr catalogue::MarkedText kEnergyAt = Tr("col 40 %=5", "Endurci energie à %s"_cp);
// The chart memory forgotten, and "Tableau de données détruit" blinking on row 12.
void WipeChartMemory(GameState& g);
// The breach outcome, for a strength above ShieldEnergy: a device damaged and the excess taken
// from OtherEnergy, or the chart memory wiped. Its caller has announced the hit on row 11.
void ShieldBreach(GameState& g, uint16_t strength);
