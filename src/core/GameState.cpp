/*
 * Supplies the built-in drawings, the packed quadrant counts, the device names and the reset that
 * starts a new game. Each galaxy cell holds three counts as decimal digits of one number, so
 * SetQuadrant and GetQuadrant must agree on the packing. The reset writes straight into the shared
 * GameState and leaves its settings, drawings and random source alone.
 */
#include "core/GameState.h"

#include "console/Text.h"

Drawings BuiltInDrawings() {
  Drawings d;
  // Every row gets its 8 cells first, so a picture not set below is blank but still full size.
  for (Drawing& picture : d) picture.fill("        ");
  d[kTorpedoDrawing] = {"        ", "   **   ", "   **   ", "   **   ", "  ****  ", "  ****  ",
                        "  *  *  ", "  *  *  ", "  ****  ", "  *  *  ", " ****** ", " ****** ",
                        " **  ** ", "  *  *  ", " **  ** ", "        "};
  return d;
}

namespace {
uint8_t Wrap10(uint8_t c) { return c == 0 ? 10 : c; }
}  // namespace

void SetQuadrant(GameState& g, uint8_t x, uint8_t y, uint8_t kipicks, uint8_t bases, uint8_t stars) {
  // 3 kipicks, 1 base and 7 stars are stored as 317. Bases and stars must stay within 0 to 9: 12
  // bases would read back as one more kipick and 2 bases.
  g.Galaxy[Wrap10(x)][Wrap10(y)] = static_cast<uint16_t>(kipicks * 100 + bases * 10 + stars);
}

QuadrantCounts GetQuadrant(const GameState& g, uint8_t x, uint8_t y) {
  uint16_t c = g.Galaxy[Wrap10(x)][Wrap10(y)];
  uint8_t kipicks = static_cast<uint8_t>(c / 100);
  uint8_t bases = static_cast<uint8_t>((c / 10) % 10);
  uint8_t stars = static_cast<uint8_t>(c - 100 * kipicks - 10 * bases);
  return {kipicks, bases, stars};
}

namespace {
// Devices 17 to 25 are named by a single space. (Kept out of the lambda below: clang 14 fails on
// these literals there.)
constexpr std::string_view kFirstDeviceNames[17] = {
    "Coque"_cp, "Moteur"_cp, "Lumière"_cp, "Radar"_cp, "Laser"_cp, "Torpille"_cp,
    "Coque"_cp, "Ordi"_cp, "Probe"_cp, "Gravity center"_cp, "UPO"_cp, "KLM"_cp,
    "ZPW"_cp, "YTUKO"_cp, "MégaShield"_cp, "Peinture"_cp, "Life Consumer"_cp};
}  // namespace

const std::string& DeviceName(int device) {
  static const std::array<std::string, 26> kNames = [] {
    std::array<std::string, 26> n;
    for (int i = 0; i < 26; ++i) n[i] = i < 17 ? std::string(kFirstDeviceNames[i]) : std::string(" ");
    return n;
  }();
  // The remainder keeps the index inside the table, so 26 gives the name of device 0.
  return kNames[static_cast<std::size_t>(device) % 26];
}

void ResetForNewGame(GameState& g) {
  for (auto& column : g.ChartMemory) column.fill(0);
  g.GameOver = 0;
  for (int d = 1; d <= 10; ++d) g.DeviceDamage[d] = 0;
  g.DamageableDevices = {0, 1, 2, 3, 4, 5, 7, 8, 14, 16, 0};
  const std::string_view cheers[10] = {
      "Nous sommes très fier d'être avec vous."_cp, "Pareil la prochaine fois."_cp,
      "Il ne peut en rester qu'un"_cp, "Vous êtes le plus grand des amiraux"_cp,
      "Excellent, Commandant"_cp, "Un bon Kipick est un Kipick Mort"_cp,
      "Super, Merveilleux, Monsieur"_cp, "Nous sommes toujours vivant"_cp, "Un de moins"_cp,
      "Au héros : hourrraa"_cp};
  for (int i = 1; i <= 10; ++i) g.CheerMessages[i] = std::string(cheers[i - 1]);
  // Only the flag is cleared; the old text stays in place.
  g.PendingMessage.flag = 0;
  g.SectorGrid = {};
  g.Galaxy = {};
  g.KipickDurGrid = {};
  // Zeroed slots have X = 0, which marks them empty.
  g.KipickTable = {};
  g.MegaShieldOn = 0;
  g.MegaShieldTurns = 0;
  g.LifeConsumeCharging = 0;
  g.LifeConsumeCountdown = 0;
  g.BombCharging = 0;
  g.BombCountdown = 0;
  g.ShipCode = 5;
  g.ChartShown = 1;
}
