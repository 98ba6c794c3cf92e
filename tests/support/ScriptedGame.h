// A seeded game on the script front-end for the benchmarks, played to its end by a player who
// fights: torpedoes and laser where there are Kipicks, jumps towards the nearest ones elsewhere.
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "console/Console.h"
#include "core/GameState.h"
#include "platform/files/DiskFiles.h"
#include "platform/script/ScriptFrontend.h"

namespace support {

struct GameSize {
  int kipicks = 10;
  int bases = 5;
};

class ScriptedGame {
 public:
  // The player types into script; the console shows on script itself, or on shown, a
  // front-end in front of it (a WatchingFrontend that looks at the frames).
  ScriptedGame(ScriptFrontend& script, uint64_t seed, GameSize size = {});
  ScriptedGame(Frontend& shown, ScriptFrontend& script, uint64_t seed, GameSize size = {});

  // The whole program, briefing to closing screen, one game; the exit code.
  int PlayProgram();
  // A new game set up (briefing answered), ready for its first turn.
  void StartGame();

  // What the player did, to show the game was a real one.
  int prompts = 0, torpedoes = 0, lasers = 0, jumps = 0, passes = 0;
  // The time the player took to read the screens and answer, when a benchmark asks for it (the
  // game's own time is the rest).
  bool timePlayer = false;
  std::chrono::steady_clock::duration playerTime{};

  ScriptFrontend& script;
  DiskFiles disk{Owners::kKept};
  Console con;
  GameState g;

 private:
  bool Feed();
  void ChooseCommand();
  void Menu(int column, int row);
  std::string ScreenText() const;
  std::optional<int> NearestKipick() const;
  struct Move {
    bool byQuadrant;
    int steps;
    double degrees;
  };
  std::optional<Move> PlanMove() const;

  GameSize size_;
  uint16_t lastDate_ = 0;
  int stuck_ = 0;
  std::optional<Move> plan_;
};

// What a turn changes in the state, kept to start the next benchmark pass from the same place.
struct TurnState {
  explicit TurnState(const GameState& g);
  void Restore(GameState& g) const;

  uint16_t Date;
  uint8_t GameOver, TurnUsed, RedrawWanted, KipicksLeft, BasesLeft;
  PendingMessageState PendingMessage;
  uint8_t QuadX, QuadY, SectX, SectY, Torpedoes, ShieldRate, AlertLevel, ShipCode;
  int16_t TotalEnergy, ShieldEnergy, OtherEnergy, MegaShieldTurns;
  std::array<uint16_t, 26> DeviceDamage;
  uint8_t MegaShieldOn, LifeConsumeCharging, LifeConsumeCountdown, BombCharging, BombCountdown;
  QuadrantGrid Galaxy, KipickDurGrid;
  FlagGrid ChartMemory;
  SectorGridType SectorGrid;
  std::array<KipickSlot, 11> KipickTable;
};

}  // namespace support
