// Reading the 80-column screens of the new game and the end of game by their rows.
#pragma once
#include <string>
#include <string_view>

#include "support/TestGame.h"

// The first row that starts with the text, 0 if none.
inline int RowStarting(const TestGame& t, std::string_view utf8) {
  for (int r = 1; r <= 25; ++r)
    if (t.Row(r).starts_with(utf8)) return r;
  return 0;
}
