/*
 * Stores each quadrant's contents as one decimal number in Galaxy, names the ship's devices and
 * puts a GameState back to its starting values. SetQuadrant and GetQuadrant are inverses that
 * share one digit layout, so a change to one must be made in the other. Both name lookups read the
 * same table, one keeping its French and one passing it through the console's language.
 * ResetForNewGame leaves Galaxy all zero, so every quadrant reads as empty until the galaxy is
 * generated.
 */
#include "core/GameState.h"

#include "console/Numbers.h"
#include "console/Text.h"

// Gives every row its 8 cells first, so the drawings not set here are blank but can still be read
// to full width. Only the torpedo gets a picture.
Drawings BuiltInDrawings() {
  Drawings d;
  for (Drawing& picture : d) picture.fill("        ");
  d[kTorpedoDrawing] = {"        ", "   **   ", "   **   ", "   **   ", "  ****  ", "  ****  ",
                        "  *  *  ", "  *  *  ", "  ****  ", "  *  *  ", " ****** ", " ****** ",
                        " **  ** ", "  *  *  ", " **  ** ", "        "};
  return d;
}

namespace {
// Keeps a coordinate of 0 off the grid's unused index 0. Values above 10 are not checked.
uint8_t Wrap10(uint8_t c) {
  return c == 0 ? 10 : c;
}
}  // namespace

void SetQuadrant(GameState& g, uint8_t x, uint8_t y, uint8_t kipicks, uint8_t bases,
                 uint8_t stars) {
  // One decimal digit each for bases and stars, so both must stay within 0 to 9: 3 Kipicks, 1 base
  // and 7 stars give 317, but 12 stars would read back as 1 base and 2 stars.
  g.Galaxy[Wrap10(x)][Wrap10(y)] = static_cast<uint16_t>(kipicks * 100 + bases * 10 + stars);
}

QuadrantCounts GetQuadrant(const GameState& g, uint8_t x, uint8_t y) {
  uint16_t c = g.Galaxy[Wrap10(x)][Wrap10(y)];
  uint8_t kipicks = static_cast<uint8_t>(c / 100);
  uint8_t bases = static_cast<uint8_t>((c / 10) % 10);
  // What remains once the other two are taken off: 317 - 300 - 10 = 7.
  uint8_t stars = static_cast<uint8_t>(c - 100 * kipicks - 10 * bases);
  return {kipicks, bases, stars};
}

namespace {
// Devices 17 to 25 are named by a single space. (Kept out of the lambda below: clang 14 fails on
// these literals there.)
constexpr catalogue::MarkedText kFirstDeviceNames[17] = {
    Tr("col 14", "Coque"_cp),        Tr("col 14", "Moteur"_cp),
    Tr("col 14", "Lumière"_cp),      Tr("col 14", "Radar"_cp),
    Tr("col 14", "Laser"_cp),        Tr("col 14", "Torpille"_cp),
    Tr("col 14", "Coque"_cp),        Tr("col 14", "Ordi"_cp),
    Tr("col 14", "Probe"_cp),        Tr("col 14", "Gravity center"_cp),
    Tr("col 14", "UPO"_cp),          Tr("col 14", "KLM"_cp),
    Tr("col 14", "ZPW"_cp),          Tr("col 14", "YTUKO"_cp),
    Tr("col 14", "MégaShield"_cp),   Tr("col 14", "Peinture"_cp),
    Tr("col 14", "Life Consumer"_cp)};
}  // namespace

const std::string& DeviceName(int device) {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::array<std::string, 26> kNames = [] {
    std::array<std::string, 26> n;
    for (int i = 0; i < 26; ++i)
      n[i] = i < 17 ? std::string(kFirstDeviceNames[i].french) : std::string(" ");
    return n;
  }();
  // The remainder keeps the index inside the table whatever number comes in; 26 gives the name of
  // device 0.
  return kNames[static_cast<std::size_t>(device) % 26];
}

std::string_view DeviceName(const Console& con, int device) {
  std::size_t i = static_cast<std::size_t>(device) % 26;
  return i < 17 ? con.Say(kFirstDeviceNames[i]) : std::string_view(" ");
}

std::string DeviceDamageText(const Console& con, int device, uint16_t months) {
  // TRANSLATORS: %1$s is a device ("Radar", "Life Consumer"), %2$s the months it is out (up to
  // 5 digits). Centred on the 40 columns when it fits; the French at its longest takes 42.
  return con.Say(Tr("col 42 centred %=13,5", "%1$s endomaged for %2$s month(s)"_cp),
                 {DeviceName(con, device), NumberText(months)});
}

void ResetForNewGame(GameState& g) {
  for (auto& column : g.ChartMemory) column.fill(0);
  g.GameOver = 0;
  for (int d = 1; d <= 10; ++d) g.DeviceDamage[d] = 0;
  // ShieldBreach uses its draw as an index here, so the order matters: a draw of 6 damages device
  // 7, 9 damages device 16 and 10 damages device 0, the hull.
  g.DamageableDevices = {0, 1, 2, 3, 4, 5, 7, 8, 14, 16, 0};
  static constexpr catalogue::MarkedText kCheers[10] = {
      // TRANSLATORS: cheers, one of them under the news of a Kipick destroyed.
      Tr("col 40", "Nous sommes très fier d'être avec vous."_cp),
      Tr("col 40", "Pareil la prochaine fois."_cp),
      Tr("col 40", "Il ne peut en rester qu'un"_cp),
      Tr("col 40", "Vous êtes le plus grand des amiraux"_cp),
      Tr("col 40", "Excellent, Commandant"_cp),
      Tr("col 40", "Un bon Kipick est un Kipick Mort"_cp),
      Tr("col 40", "Super, Merveilleux, Monsieur"_cp),
      Tr("col 40", "Nous sommes toujours vivant"_cp),
      Tr("col 40", "Un de moins"_cp),
      Tr("col 40", "Au héros : hourrraa"_cp)};
  // The translated text is copied now, so a later change of language shows only after the next
  // reset. Entry 0 is not used.
  for (int i = 1; i <= 10; ++i) g.CheerMessages[i] = std::string(g.con.Say(kCheers[i - 1]));
  g.PendingMessage.flag = 0;
  g.SectorGrid = {};
  g.Galaxy = {};
  g.KipickDurGrid = {};
  g.KipickTable = {};
  g.MegaShieldOn = 0;
  g.MegaShieldTurns = 0;
  g.LifeConsumeCharging = 0;
  g.LifeConsumeCountdown = 0;
  g.BombCharging = 0;
  g.BombCountdown = 0;
  // The value of kEndurci, the unprotected ship, which EnterQuadrant writes into the ship's cell.
  g.ShipCode = 5;
  g.ChartShown = 1;
}
