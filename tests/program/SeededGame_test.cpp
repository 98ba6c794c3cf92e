// A whole seeded game, briefing to closing screen, played by the scripted player, in French and
// in English: every frame it presents is pinned by a hash, so a change that was meant to leave
// the game alone (a refactor, a new front-end) cannot move a single cell, colour or blink without
// this test saying so.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "console/LanguageChoice.h"
#include "support/ScratchDir.h"
#include "support/ScriptedGame.h"
#include "support/WatchingFrontend.h"

namespace {

// FNV-1a over the screen's mode and every cell.
struct FrameHash {
  uint64_t value = 1469598103934665603ULL;
  void Add(uint8_t byte) { value = (value ^ byte) * 1099511628211ULL; }
  void Add(const Screen& s) {
    Add(static_cast<uint8_t>(s.Columns()));
    for (int r = 1; r <= Screen::kRows; ++r)
      for (int c = 1; c <= s.Columns(); ++c) {
        const Cell& cell = s.At(c, r);
        Add(cell.ch);
        Add(cell.fg);
        Add(cell.bg);
        Add(cell.blink ? 1 : 0);
      }
  }
};

struct Pinned {
  uint64_t frames = 0;
  FrameHash hash;
  std::set<std::string> seen;  // which of the looked-for texts some frame showed
};

std::string RowsOf(const Screen& s) {
  std::string rows;
  for (int r = 1; r <= Screen::kRows; ++r) {
    for (int c = 1; c <= s.Columns(); ++c) rows += static_cast<char>(s.At(c, r).ch);
    rows += '\n';
  }
  return rows;
}

// The whole program on seed 7 in a language, every frame it presents hashed.
Pinned PlayPinnedGame(catalogue::Language language, const std::vector<std::string>& lookFor = {}) {
  support::ScratchDir dir{{.current = true, .pathNowhere = true}};
  ScriptFrontend script;
  support::WatchingFrontend front(script);
  Pinned pinned;
  front.onPresent = [&](const Screen& s) {
    pinned.hash.Add(s);
    ++pinned.frames;
    if (lookFor.empty()) return;
    std::string rows = RowsOf(s);
    for (const std::string& text : lookFor)
      if (rows.find(text) != std::string::npos) pinned.seen.insert(text);
  };
  support::ScriptedGame game(front, script, 7);
  game.con.SetLanguage(language);
  EXPECT_EQ(game.PlayProgram(), 0);
  EXPECT_GT(game.torpedoes + game.lasers, 0) << "a game with some fighting in it";
  return pinned;
}

TEST(SeededGame, EveryFrameOfAWholeGameIsPinned) {
  Pinned french = PlayPinnedGame(nullptr);
  EXPECT_EQ(french.frames, 15711u);
  EXPECT_EQ(french.hash.value, 0xbec41d1478bdf17dULL) << std::hex << french.hash.value;
}

// The same game in English: the player's choices do not depend on the words, so it is the
// same game frame for frame, pinned on its own.
TEST(SeededGame, EveryFrameOfTheWholeGameInEnglishIsPinned) {
  const std::vector<std::string> english = {"Welcome Commander", "Destroyed", "Galactic Year ",
                                            "Aiming angle? ",    "Ship     ", "Play again? (Y/N) "};
  Pinned pinned = PlayPinnedGame(catalogue::LanguageNamed("en").value(), english);
  for (const std::string& text : english)
    EXPECT_TRUE(pinned.seen.count(text)) << "no frame showed \"" << text << "\"";
  EXPECT_EQ(pinned.frames, 15711u);
  EXPECT_EQ(pinned.hash.value, 0x80bc8274d4bac7baULL) << std::hex << pinned.hash.value;
}

}  // namespace
