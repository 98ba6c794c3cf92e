// A quadrant set up by hand for the Kipicks' tests, on the front-end that lets a test look at
// the screen at every pause.
#pragma once
#include <string>
#include <string_view>

#include "TestGame.h"
#include "console/Console.h"
#include "core/GameState.h"
#include "platform/script/ScriptFrontend.h"
#include "screens/Layout.h"

struct KipickGame {
  WatchingFrontend script;
  Console con{script};
  GameState g{con};

  // Quadrant (5, 5), empty but for the Endurci at (8, 8) with a large shield.
  KipickGame() {
    con.SetScreenMode(40);
    g.random.Seed(1);
    g.QuadX = g.QuadY = 5;
    g.ShipCode = kEndurci;
    g.ShieldEnergy = 5000;
    g.OtherEnergy = 3000;
    g.KipicksLeft = 20;
    Endurci(8, 8);
  }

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
  KipickSlot& Kipick(int slot, int x, int y, uint16_t energy = 800, uint16_t shield = 0,
                     uint8_t kind = 0, uint8_t torpedoes = 0) {
    KipickSlot& k = g.KipickTable[slot];
    k = KipickSlot{
        static_cast<uint8_t>(x), static_cast<uint8_t>(y), torpedoes, energy, shield, kind};
    g.SectorGrid[x][y] = kind == 1 ? kKipickDur : kKipick;
    QuadrantCounts q = GetQuadrant(g, g.QuadX, g.QuadY);
    SetQuadrant(g, g.QuadX, g.QuadY, static_cast<uint8_t>(q.kipicks + 1), q.bases, q.stars);
    return k;
  }
  void Dark() { g.DeviceDamage[kLumiere] = 1; }
  // Row 12 after a breach of draw k (2..10) whose excess is too small to add a month.
  std::string SmallBreachLine(int k) const {
    if (k == 8) return Centred("Tableau de données détruit");
    return Centred(cp437::ToUtf8(DeviceName(g.DamageableDevices[k])) + " endomaged for 0 month(s)");
  }

  const Cell& Sector(int x, int y) const { return con.At(SectorColumn(x), SectorRow(y)); }
  std::string Row(int row) const { return con.RowText(row); }
  std::string Text(int row) const { return Trimmed(Row(row)); }
  std::string Pending() const { return cp437::ToUtf8(g.PendingMessage.text); }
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
};

inline bool operator==(const KipickSlot& a, const KipickSlot& b) {
  return a.X == b.X && a.Y == b.Y && a.Torpedoes == b.Torpedoes && a.Energy == b.Energy &&
         a.Shield == b.Shield && a.Kind == b.Kind;
}
