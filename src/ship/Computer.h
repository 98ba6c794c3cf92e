// Commands 7, 8 and 10: the computer, the probe and the damage report.
#pragma once
#include <string_view>

#include "core/GameState.h"

void ComputerCommand(GameState& g);
void ProbeCommand(GameState& g);
void DamageReport(GameState& g);
// One line of the damage report: a device's label and repair time, by row.
void DeviceLine(GameState& g, int row, int device, std::string_view label);
