// Reading the 80-column screens of the new game and the end of game by their rows.
#pragma once
#include <string>
#include <string_view>

#include "TestGame.h"
#include "ui/Messages.h"

inline std::string Trimmed(std::string row) { return row.erase(row.find_last_not_of(' ') + 1); }

// The first row that starts with the text, 0 if none.
inline int RowStarting(const TestGame& t, std::string_view utf8) {
  for (int r = 1; r <= 25; ++r)
    if (t.Row(r).starts_with(utf8)) return r;
  return 0;
}

// The centred titles come from the message helpers, built alongside; the tests of the exact rows
// wait for them to write.
inline bool CentredLinesWritten() {
  TestGame t;
  t.con.SetScreenMode(80);
  WriteCentredWide(t.g, "x");
  return t.At(40, 1).ch == 'x';
}
