// A diagnostic for a front-end (--selftest-screen): a known screen of every colour and glyph
// that waits for a key as the game does, then, in 40 columns, a log of the key actions the
// front-end reports. Escape ends it (exit 0); '!' ends it as an error exit (3, with a report).
#pragma once
#include "console/Console.h"

[[noreturn]] void RunScreenSelfTest(Console& con, Frontend& fe);
