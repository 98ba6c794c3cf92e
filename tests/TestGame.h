// A game on the script front-end, for tests: keys in, cells and messages out.
#pragma once
#include <optional>
#include <string>

#include "core/GameState.h"
#include "platform/script/ScriptFrontend.h"
#include "ui/Console.h"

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
