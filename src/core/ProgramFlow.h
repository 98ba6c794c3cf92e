// Program flow: the play-again loop, the turn loop, the command prompt and table, the exit.
#pragma once
#include "core/GameState.h"

void RunProgram(GameState& g);
void PlayAgainLoop(GameState& g);
void TurnLoop(GameState& g);
void CommandChain(GameState& g);
void CommandPrompt(GameState& g);
void RunCommand(GameState& g, uint16_t number);
void QuitCommand(GameState& g);
void RedrawCommand(GameState& g);
[[noreturn]] void ProgramExit(GameState& g);
void WriteClosingScreen(GameState& g);
