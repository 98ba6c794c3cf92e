// A whole seeded game, briefing to closing screen, played by the scripted player: every frame it
// presents is pinned by a hash, so a change that was meant to leave the game alone (a refactor, a
// new front-end) cannot move a single cell, colour or blink without this test saying so.
#include <gtest/gtest.h>

#include <cstdint>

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

constexpr uint64_t kPinnedFrames = 15711;
constexpr uint64_t kPinnedHash = 0xbec41d1478bdf17dULL;

TEST(SeededGame, EveryFrameOfAWholeGameIsPinned) {
  support::ScratchDir dir{{.current = true, .pathNowhere = true}};
  ScriptFrontend script;
  support::WatchingFrontend front(script);
  FrameHash hash;
  uint64_t frames = 0;
  front.onPresent = [&](const Screen& s) {
    hash.Add(s);
    ++frames;
  };
  support::ScriptedGame game(front, script, 7);
  ASSERT_EQ(game.PlayProgram(), 0);
  EXPECT_GT(game.torpedoes + game.lasers, 0) << "a game with some fighting in it";
  EXPECT_EQ(frames, kPinnedFrames);
  EXPECT_EQ(hash.value, kPinnedHash) << std::hex << hash.value;
}

}  // namespace
