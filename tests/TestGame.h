// A game on the script front-end, for tests: keys in, cells and messages out.
#pragma once
#include <optional>
#include <string>

#include "core/Cp437.h"
#include "core/GameState.h"
#include "platform/script/ScriptFrontend.h"
#include "ui/Console.h"

// A row without its trailing blanks.
inline std::string Trimmed(std::string row) {
  return row.erase(row.find_last_not_of(' ') + 1);
}
// A text as a centred line of the 40-column screen shows it: from column 20 - length div 2.
inline std::string Centred(std::string_view utf8) {
  return std::string(19 - cp437::FromUtf8(utf8).size() / 2, ' ') + std::string(utf8);
}

struct TestGame {
  ScriptFrontend script;
  Console con{script};
  GameState g{con};

  TestGame() {
    con.SetScreenMode(40);
    g.random.Seed(1);
  }
  // A row of the screen as UTF-8.
  std::string Row(int row) const { return con.RowText(row); }
  std::string Text(int row) const { return Trimmed(Row(row)); }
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
