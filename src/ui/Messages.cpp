/*
 * Each call returns at once: nothing is written or cleared, and no message is stored in the game
 * state.
 */
#include "ui/Messages.h"

void ClearMessageArea(GameState&) { }
void WriteCentred(GameState&, int, std::string_view) { }
void WriteCentredWide(GameState&, std::string_view) { }
void SetPendingMessage(GameState&, std::string_view) { }
void ShowPendingMessageAtPrompt(GameState&) { }
void ShowPendingMessageInKipickTurn(GameState&) { }
