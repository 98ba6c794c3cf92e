// Quadrants set up by hand, for the tests of the weapons, the Kipicks and the end of a turn:
// quadrant (5, 5) of a new game with the Endurci where a test wants it, Kipicks, stars and bases
// placed one by one with the quadrant's counts kept in step, and seeds that force the game's
// next draws.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "console/Cp437.h"
#include "core/GameState.h"
#include "core/Random.h"
#include "screens/Layout.h"
#include "screens/SectorView.h"
#include "support/TestGame.h"

// The first seed from `from` on whose draws satisfy draws(r); seed the game's generator with it
// to force an outcome.
template <class Draws>
uint64_t SeedWhere(Draws draws, uint64_t from = 0) {
  for (uint64_t seed = from; seed < from + 1000000; ++seed) {
    RandomSource r;
    r.Seed(seed);
    if (draws(r)) return seed;
  }
  ADD_FAILURE() << "no seed gives the draws asked for";
  return 0;
}

// No asteroid, no regeneration, no shield share, a Kipick left somewhere in the galaxy: an
// end-of-turn pass only moves the date on, repairs and counts down.
inline void MakeQuiet(GameState& g) {
  ResetForNewGame(g);
  g.settings.Asteroide = 0;
  g.settings.Regenerate = 1.0;
  g.ShieldRate = 0;
  g.ShieldEnergy = 0;
  g.OtherEnergy = 1000;
  g.KipicksLeft = 1;
  g.AlertLevel = 0;
  g.Date = 0;
}

struct QuadrantGame : TestGame {
  static constexpr uint8_t kQuad = 5;

  // The Endurci alone at (x, y), with 3000 in its shield and 3000 for the rest, 10 torpedoes;
  // the galaxy far from the victory screen (50 Kipicks, 10 bases left).
  explicit QuadrantGame(int x = 1, int y = 1) {
    ResetForNewGame(g);
    g.QuadX = g.QuadY = kQuad;
    for (auto& column : g.KipickDurGrid)
      column.fill(1);  // one more than the KipickDurs there: none
    Endurci(x, y);
    g.KipicksLeft = 50;
    g.BasesLeft = 10;
    g.OtherEnergy = 3000;
    g.ShieldEnergy = 3000;
    g.Torpedoes = 10;
  }

  // Moves the Endurci to (x, y).
  void Endurci(int x, int y) {
    g.SectorGrid[g.SectX][g.SectY] = kEmpty;
    g.SectX = static_cast<uint8_t>(x);
    g.SectY = static_cast<uint8_t>(y);
    g.SectorGrid[x][y] = g.ShipCode;
  }
  void MegaShield() {
    g.MegaShieldOn = 1;
    g.ShipCode = kEndurciProtected;
    g.SectorGrid[g.SectX][g.SectY] = kEndurciProtected;
  }
  void Dark() { g.DeviceDamage[kLumiere] = 1; }

  // A Kipick (kind 1: a KipickDur) in the first free slot, in the quadrant the Endurci is in;
  // returns the slot.
  int Kipick(int x, int y, uint16_t energy = 800, uint16_t shield = 0, uint8_t kind = 0,
             uint8_t torpedoes = 0) {
    int slot = 1;
    while (g.KipickTable[slot].X != 0) ++slot;
    KipickIn(slot, x, y, energy, shield, kind, torpedoes);
    return slot;
  }
  // The same in a given slot; returns the Kipick.
  KipickSlot& KipickIn(int slot, int x, int y, uint16_t energy = 800, uint16_t shield = 0,
                       uint8_t kind = 0, uint8_t torpedoes = 0) {
    KipickSlot& k = g.KipickTable[slot];
    k = KipickSlot{
        static_cast<uint8_t>(x), static_cast<uint8_t>(y), torpedoes, energy, shield, kind};
    g.SectorGrid[x][y] = kind == 1 ? kKipickDur : kKipick;
    if (kind == 1) ++g.KipickDurGrid[g.QuadX][g.QuadY];
    QuadrantCounts q = Counts();
    SetQuadrant(g, g.QuadX, g.QuadY, static_cast<uint8_t>(q.kipicks + 1), q.bases, q.stars);
    return k;
  }
  void Star(int x, int y) {
    g.SectorGrid[x][y] = kStar;
    QuadrantCounts q = Counts();
    SetQuadrant(g, g.QuadX, g.QuadY, q.kipicks, q.bases, static_cast<uint8_t>(q.stars + 1));
  }
  void Base(int x, int y) {
    g.SectorGrid[x][y] = kBase;
    QuadrantCounts q = Counts();
    SetQuadrant(g, g.QuadX, g.QuadY, q.kipicks, static_cast<uint8_t>(q.bases + 1), q.stars);
  }

  // Seeds the game with the first seed whose draws satisfy draws(r), from its own seed (1) on:
  // a game whose draws already do keeps its seed.
  template <class Draws>
  void SeedWhere(Draws draws) {
    g.random.Seed(::SeedWhere(draws, 1));
  }

  QuadrantCounts Counts() const { return GetQuadrant(g, g.QuadX, g.QuadY); }
  const Cell& Sector(int x, int y) const { return At(SectorColumn(x), SectorRow(y)); }
  // The column where a CP437 text starts on a row, or 0.
  int Find(int row, std::string_view cp437) const {
    std::string s;
    for (int c = 1; c <= con.Columns(); ++c) s += static_cast<char>(con.At(c, row).ch);
    std::size_t at = s.find(cp437);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
  }
  // The foreground a text is written in, or -1 when the row does not hold it.
  int ColourOf(int row, std::string_view cp437) const {
    int c = Find(row, cp437);
    return c == 0 ? -1 : con.At(c, row).fg;
  }
  // Row 12 after a breach of draw k (2..10) whose excess is too small to add a month.
  std::string SmallBreachLine(int k) const {
    if (k == 8) return Centred("Tableau de données détruit");
    return Centred(cp437::ToUtf8(DeviceName(g.DamageableDevices[k])) + " endomaged for 0 month(s)");
  }
};

inline bool operator==(const KipickSlot& a, const KipickSlot& b) {
  return a.X == b.X && a.Y == b.Y && a.Torpedoes == b.Torpedoes && a.Energy == b.Energy &&
         a.Shield == b.Shield && a.Kind == b.Kind;
}
