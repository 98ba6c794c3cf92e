// Random bits from the system, for what must differ from one run to the next (the seed of a run
// that names none, which its recording then names; a temporary file's name).
#pragma once
#include <cstdint>

uint64_t Entropy();
