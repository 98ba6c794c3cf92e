// Program flow: the play-again loop, the turn loop, the command prompt and table, the exit.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/Catalogue.h"
#include "console/Files.h"
#include "core/GameState.h"
#include "screens/Quit.h"

// The program on a console: games until the player leaves (seed, when set, replays the same
// games); closing the window ends it as quitting does.
[[noreturn]] void PlayGames(Console& con, std::optional<uint64_t> seed);
// Where the game finds the files it reads, as things are now: Nebulox.ini, and each place the
// help viewer of a game in that language looks at.
std::vector<std::string> GameFiles(Files& files, catalogue::Language language = nullptr);
// The files that are the game's own: those it reads in any language, and those it writes
// (Nebulox.ini, its journal); nothing else may take their place.
std::vector<std::string> GameOwnFiles(Files& files);
// Program entry: prepares the console and plays games until the player leaves.
[[noreturn]] void RunProgram(GameState& g);
[[noreturn]] void PlayAgainLoop(GameState& g);
// "Voulez-vous rejouer ? (O/N) ": returns for another game, ends the program on "n" or "N".
void PlayAgainQuestion(GameState& g);
void TurnLoop(GameState& g);
void CommandChain(GameState& g);
void CommandPrompt(GameState& g);
// The CommandTable: runs the command of that number (the command summary for any other).
void RunCommand(GameState& g, uint16_t number);
void RedrawCommand(GameState& g);
[[noreturn]] void ProgramExit(GameState& g);
