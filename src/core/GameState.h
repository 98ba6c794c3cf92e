// The one record of the game: settings, drawings, galaxy, quadrant, ship and progress.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "console/Console.h"
#include "core/Random.h"

struct Settings {
  uint16_t DebutGame = 35241;
  uint16_t FinGame = 37241;
  uint16_t Wait = 50;
  double Regenerate = 1.01;
  double GainDuration = 1.04;
  uint16_t MaxEnergy = 6000;
  uint16_t MaxTorpille = 12;
  uint8_t DefaultBouclier = 50;
  uint16_t MaxKipickEnergy = 800;
  uint16_t MaxKipickBouclier = 500;
  uint16_t MaxKipickDurEnergy = 1500;
  uint16_t MaxKipickDurBouclier = 1000;
  uint16_t MaxKipickTorpille = 5;
  uint8_t CodeTorpille = 220;
  uint8_t Code_Etoile = 42;
  uint8_t Code_Base = 66;
  uint8_t Code_Kipick = 75;
  uint8_t Code_KipickDur = 207;
  uint8_t Code_Endurci = 69;
  uint8_t Code_EndurciProtection = 79;
  uint8_t Code_Explosion = 64;
  uint8_t Code_Bombe = 145;
  uint16_t Asteroide = 250;
  uint16_t Asteroide_ForceMaxi = 400;
  uint16_t Consommation_du_Mega_Shield = 100;
  uint8_t Commande_Affichage = 0;  // a CommandInput: "ByMenu" or "ByReadNew" (typed)
  uint8_t Existe_Kipick_Dur = 0;   // 1 = "Off": no KipickDur, 0 = "On"
};

// 16 pixel rows, top first; the first 8 characters of a row are its cells.
using Drawing = std::array<std::string, 16>;
enum DrawingIndex {
  kTorpedoDrawing,
  kStarDrawing,
  kBaseDrawing,
  kKipickDrawing,
  kKipickDurDrawing,
  kEndurciDrawing,
  kEndurciProtectionDrawing,
  kExplosionDrawing,
  kBombDrawing
};
using Drawings = std::array<Drawing, 9>;
Drawings BuiltInDrawings();

// SectorCodes: all that SectorGrid ever holds.
enum SectorCode : uint8_t {
  kEmpty = 0,
  kStar = 1,
  kEndurci = 5,
  kEndurciProtected = 6,
  kBase = 10,
  kKipick = 100,
  kKipickDur = 150
};

// The stored values of Settings::Commande_Affichage, KipickSlot::Kind and GameState::AlertLevel.
enum CommandInput : uint8_t { kMenuCommands = 0, kTypedCommands = 1 };
enum KipickKind : uint8_t { kKindKipick = 0, kKindKipickDur = 1 };
// Economy mode comes with less than 800 units of energy, Kipicks or not.
enum Alert : uint8_t {
  kAlertGreen = 0,
  kAlertYellow = 1,
  kAlertRed = 2,
  kAlertCritical = 3,
  kEconomyMode = 4,
};

struct KipickSlot {
  uint8_t X = 0;  // 0: the slot is empty
  uint8_t Y = 0;
  uint8_t Torpedoes = 0;
  uint16_t Energy = 0;
  uint16_t Shield = 0;
  uint8_t Kind = 0;  // a KipickKind
};

struct PendingMessageState {
  uint8_t flag = 0;
  std::string text;  // CP437
};

// Grids indexed [x][y] with 1..10 (quadrants) or 1..8 (sectors); index 0 is unused.
using QuadrantGrid = std::array<std::array<uint16_t, 11>, 11>;
using FlagGrid = std::array<std::array<uint8_t, 11>, 11>;
using SectorGridType = std::array<std::array<uint8_t, 9>, 9>;

enum Device : uint8_t {
  kHull = 0,
  kMoteur = 1,
  kLumiere = 2,
  kRadarDevice = 3,
  kLaserDevice = 4,
  kTorpilleDevice = 5,
  kOrdi = 7,
  kProbeDevice = 8,
  kMegaShieldDevice = 14,
  kLifeConsumer = 16,
  kAtomicBombDevice = 18
};

struct GameState {
  explicit GameState(Console& console) : con(console) {}

  Console& con;
  RandomSource random;
  uint32_t Random(uint32_t n) { return random(n); }
  // When set (NEBULOX_SEED), game k of the run is seeded from this value and k.
  std::optional<uint64_t> fixedSeed;
  uint32_t gamesStarted = 0;

  Settings settings;
  Drawings drawings = BuiltInDrawings();

  // Progress of the game.
  uint16_t Date = 0;
  uint8_t GameOver = 0;
  uint8_t TurnUsed = 0;
  uint8_t RedrawWanted = 0;
  uint8_t ChartShown = 0;
  PendingMessageState PendingMessage;
  uint8_t KipicksLeft = 0;
  uint8_t BasesLeft = 0;

  // Position of the Endurci.
  uint8_t QuadX = 0, QuadY = 0;
  uint8_t SectX = 0, SectY = 0;

  // The Endurci.
  uint8_t Torpedoes = 0;
  int16_t TotalEnergy = 0;
  uint8_t ShieldRate = 0;
  int16_t ShieldEnergy = 0;
  int16_t OtherEnergy = 0;
  uint8_t AlertLevel = 0;  // an Alert
  uint8_t ShipCode = 0;
  std::array<uint16_t, 26> DeviceDamage{};
  uint8_t MegaShieldOn = 0;
  int16_t MegaShieldTurns = 0;
  uint8_t LifeConsumeCharging = 0;
  uint8_t LifeConsumeCountdown = 0;
  uint8_t BombCharging = 0;
  uint8_t BombCountdown = 0;

  // Grids and tables.
  QuadrantGrid Galaxy{};  // only through GetQuadrant / SetQuadrant
  QuadrantGrid KipickDurGrid{};
  FlagGrid ChartMemory{};
  SectorGridType SectorGrid{};
  std::array<KipickSlot, 11> KipickTable{};  // slots 1..10
  std::array<uint8_t, 11> DamageableDevices{};
  std::array<std::string, 11> CheerMessages{};  // in the console's language

  AlarmHook SavedAlarmHandler;
  uint8_t AlarmUsed = 0;
};

struct QuadrantCounts {
  uint8_t kipicks, bases, stars;
};

// The only access to Galaxy; a coordinate 0 stands for 10.
void SetQuadrant(GameState& g, uint8_t x, uint8_t y, uint8_t kipicks, uint8_t bases, uint8_t stars);
QuadrantCounts GetQuadrant(const GameState& g, uint8_t x, uint8_t y);

// Device names by number (CP437), 0..25; in French, and in the console's language.
const std::string& DeviceName(int device);
std::string_view DeviceName(const Console& con, int device);
// "Radar endomaged for 12 month(s)" in the console's language.
std::string DeviceDamageText(const Console& con, int device, uint16_t months);

// The new-game reset of the state a game starts from (not the Settings, which the
// configuration reader resets): chart memory, GameOver, devices 1..10, the damageable list,
// the cheer messages, the pending message flag, the grids and the recharges.
void ResetForNewGame(GameState& g);
