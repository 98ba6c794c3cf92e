/*
 * Ends the program through the console with exit code 0 in ProgramExit; the other flow functions
 * have empty bodies.
 */
#include "core/ProgramFlow.h"

void RunProgram(GameState&) { }
void PlayAgainLoop(GameState&) { }
void TurnLoop(GameState&) { }
void CommandChain(GameState&) { }
void CommandPrompt(GameState&) { }
void RunCommand(GameState&, uint16_t) { }
void QuitCommand(GameState&) { }
void RedrawCommand(GameState&) { }
void WriteClosingScreen(GameState&) { }
void ProgramExit(GameState& g) { g.con.Exit(0); }
