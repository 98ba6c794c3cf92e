// The play screen in a real terminal reads the same, cell for cell, as the script front-end's.
#include <gtest/gtest.h>

#include "console/Cp437.h"
#include "program/ProgramFlow.h"
#include "support/ProgramTest.h"
#include "support/ScratchDir.h"
#include "support/TerminalHarness.h"
#include "support/TestGame.h"

namespace {

constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
int Ansi(int pc) {
  return kAnsiOfPc[pc & 7] + (pc & 8);
}

// The first play screen of seed 3 with 10 Kipicks and 5 bases, waiting in the menu.
void FirstPlayScreen(TestGame& t) {
  support::ScratchDir dir{{.current = true}};
  t.g.fixedSeed = 3;
  t.script.TypeLine("10");
  t.script.TypeLine("5");
  EXPECT_THROW(RunProgram(t.g), ScriptOutOfInput);
}

using PlayScreen = harness::TmuxTest;

TEST_F(PlayScreen, TheTerminalShowsTheModelCellForCell) {
  TestGame model;
  FirstPlayScreen(model);
  ASSERT_NE(model.Row(11).find("Vaisseau"), std::string::npos);

  harness::TmuxPane pane;
  pane.Line("cd " + pane.Dir());
  pane.Start("", "NEBULOX_SEED=3");
  ASSERT_TRUE(pane.WaitForText("Alors ?"));
  pane.Line("10");
  pane.Line("5");
  ASSERT_TRUE(pane.WaitForText("V a i s s e a u"));
  harness::PaneGrid grid = pane.Cells();
  ASSERT_GE(grid.size(), 25u);

  int differences = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 40; ++col) {
      if (row == 24 && col <= 11) continue;  // the clock: the two runs read different times
      const Cell& want = model.At(col, row);
      const auto& line = grid[static_cast<std::size_t>(row - 1)];
      ASSERT_GE(line.size(), 80u);
      const harness::PaneCell& glyph = line[static_cast<std::size_t>(2 * col - 2)];
      const harness::PaneCell& blank = line[static_cast<std::size_t>(2 * col - 1)];
      std::string ch;
      cp437::AppendUtf8(ch, cp437::kToUnicode[want.ch]);
      bool same = glyph.ch == ch && glyph.fg == Ansi(want.fg) && glyph.bg == Ansi(want.bg) &&
                  glyph.blink == want.blink && blank.ch == " " && blank.bg == Ansi(want.bg);
      if (!same && ++differences <= 5)
        ADD_FAILURE() << "cell (" << col << ", " << row << "): model '" << ch << "' "
                      << int(want.fg) << "/" << int(want.bg) << ", terminal '" << glyph.ch << "' "
                      << glyph.fg << "/" << glyph.bg;
    }
  }
  EXPECT_EQ(differences, 0);
  pane.Line("exit");  // typed into the menu: no effect; end the game with Escape then o
  pane.Keys({"Escape"});
  pane.Literal("o");
  EXPECT_TRUE(pane.WaitForText("RC=0 TTY=same", true));
}

}  // namespace
