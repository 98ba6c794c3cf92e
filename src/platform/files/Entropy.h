// Random bits from the system, for what must differ from one run to the next (a game's seed, a
// temporary file's name).
#pragma once
#include <cstdint>

uint64_t Entropy();

// A seed of its own for a recorded run, so that the recording can name it.
uint64_t DrawnSeed();
