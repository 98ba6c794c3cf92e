// The message area (rows 11 to 14), centred lines and the pending message.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/GameState.h"

void ClearMessageArea(GameState& g);
void WriteCentred(GameState& g, int row, std::string_view text);
void WriteCentredWide(GameState& g, std::string_view text);
void SetPendingMessage(GameState& g, std::string_view text);
// A time in tenths of a year as the game shows it: "6553.5 ans".
std::string YearsText(const Console& con, uint16_t tenths);
// At the command prompt: yellow on blue on row 11.
void ShowPendingMessageAtPrompt(GameState& g);
// After each Kipick has acted: light blue on row 12.
void ShowPendingMessageInKipickTurn(GameState& g);
