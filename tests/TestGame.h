// A game on the script front-end, for tests: keys in, cells and messages out.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "console/Cp437.h"
#include "core/GameState.h"
#include "platform/files/DiskFiles.h"
#include "platform/script/ScriptFrontend.h"
#include "program/ProgramFlow.h"
#include "support/WatchingFrontend.h"

// A row without its trailing blanks.
inline std::string Trimmed(std::string row) {
  return row.erase(row.find_last_not_of(' ') + 1);
}
// A text as a centred line of the 40-column screen shows it: from column 20 - length div 2.
inline std::string Centred(std::string_view utf8) {
  return std::string(19 - cp437::FromUtf8(utf8).size() / 2, ' ') + std::string(utf8);
}

// What the victory screen leaves when it was given the keys "ab": shown in 80 columns with its
// title on row 3, and shown once, since a second screen would have flushed the "b".
inline void ExpectVictoryShownOnce(Console& con) {
  EXPECT_EQ(con.Columns(), 80);
  EXPECT_EQ(Trimmed(con.RowText(3)), std::string(31, ' ') + "Bienvenue Amiral");
  ASSERT_TRUE(con.KeyAvailable());
  EXPECT_EQ(con.GetKey(), 'b');
}

struct TestGame {
  ScriptFrontend script;
  support::WatchingFrontend front{script};  // front.onPresent looks at each screen shown
  DiskFiles disk{Owners::kKept};
  Console con{front, disk};
  GameState g{con};

  TestGame() {
    // The program's own close: "exit" and the quit question end it with the closing screen.
    con.SetCloseHook([this] { ProgramExit(g); });
    con.SetScreenMode(40);
    g.random.Seed(1);
  }
  // A row of the screen as UTF-8.
  std::string Row(int row) const { return con.RowText(row); }
  std::string Text(int row) const { return Trimmed(Row(row)); }
  std::string Pending() const { return cp437::ToUtf8(g.PendingMessage.text); }
  const Cell& At(int column, int row) const { return con.At(column, row); }
  // Runs a piece of the game; gives the exit code when the program ended inside it.
  template <class F>
  std::optional<int> Run(F&& f) {
    try {
      f();
    } catch (const ScriptExit& e) {
      return e.code;
    }
    return std::nullopt;
  }
};
