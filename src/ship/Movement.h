// Command 1: moving by sectors or quadrants, crossing edges, collisions, docking.
#pragma once
#include <cstdint>

#include "core/GameState.h"

// One move, for the length of the command.
struct MoveState {
  uint16_t mode = 0;      // 0 by sector, 1 by quadrant
  uint16_t steps = 0;     // sectors or quadrants still to travel, at most 10
  double angle = 0;       // radians; cos is the x step, sin the y step
  int8_t cx = 0, cy = 0;  // the cell the ship is entering
  int8_t k = 0;           // step within the current leg, from 1
  bool Crossed = false;   // the last leg ended in a neighbouring quadrant
  bool Stopped = false;   // the ship met something during this command
};

void MoveCommand(GameState& g);
// The move once its mode (0 or 1), step count and direction in degrees (0 up, 90 right) are known.
void MoveShip(GameState& g, uint16_t mode, uint16_t steps, double degrees);
// One leg: steps from (SectX, SectY) until the count, an edge or an obstacle.
void StepShip(GameState& g, MoveState& m);
// Carries the ship into the neighbouring quadrant when the current cell is off the grid.
void CrossEdge(GameState& g, MoveState& m);
// Wraps QuadX and QuadY into 1..10, sets the quadrant up and draws it.
void ChangeQuadrant(GameState& g);
// The Endurci refilled by the base at sector (x, y), which is used up; the cell gets code.
void ConsumeBase(GameState& g, uint8_t x, uint8_t y, uint8_t code);
