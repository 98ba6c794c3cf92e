// Helpers for tests that run end-of-turn passes: a game where nothing strikes by chance and the
// energy balance leaves OtherEnergy alone, and seeds that force the game's next draws.
#pragma once
#include <cstdint>

#include "TestGame.h"
#include "core/Random.h"

// No asteroid, no regeneration, no shield share, a Kipick left somewhere in the galaxy: a pass
// only moves the date on, repairs and counts down.
inline void MakeQuiet(GameState& g) {
  ResetForNewGame(g);
  g.settings.Asteroide = 0;
  g.settings.Regenerate = 1.0;
  g.ShieldRate = 0;
  g.ShieldEnergy = 0;
  g.OtherEnergy = 1000;
  g.KipicksLeft = 1;
  g.AlertLevel = 0;
  g.Date = 0;
}

// The first seed whose draws satisfy draws(r); seed t.g.random with it to force an outcome.
template <class Draws>
uint64_t SeedWhere(Draws draws) {
  for (uint64_t seed = 0;; ++seed) {
    RandomSource r;
    r.Seed(seed);
    if (draws(r)) return seed;
  }
}
