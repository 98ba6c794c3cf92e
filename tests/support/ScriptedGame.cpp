#include "support/ScriptedGame.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "console/ScanCodes.h"
#include "program/NewGame.h"
#include "program/ProgramFlow.h"

namespace support {

namespace {

constexpr int kLaserIntensity = 300;
constexpr int kStuckPrompts = 3;  // prompts without the date moving: the command was refused

bool Has(const std::string& screen, const char* text) {
  return screen.find(text) != std::string::npos;
}
// The screen asks one thing in either language the game speaks.
bool Asks(const std::string& screen, const char* french, const char* english) {
  return Has(screen, french) || Has(screen, english);
}

// Degrees as the game reads them (0 up, 90 right) from one sector to another.
double Bearing(int dx, int dy) {
  double deg = std::atan2(dx, -dy) * 180 / std::numbers::pi;
  return deg < 0 ? deg + 360 : deg;
}

}  // namespace

ScriptedGame::ScriptedGame(ScriptFrontend& script, uint64_t seed, GameSize size)
    : ScriptedGame(script, script, seed, size) {}

ScriptedGame::ScriptedGame(Frontend& shown, ScriptFrontend& script, uint64_t seed, GameSize size)
    : script(script), con(shown, disk), g(con), size_(size) {
  g.fixedSeed = seed;
  script.SetFeeder([this] {
    if (!timePlayer) return Feed();
    const auto start = std::chrono::steady_clock::now();
    const bool fed = Feed();
    playerTime += std::chrono::steady_clock::now() - start;
    return fed;
  });
}

int ScriptedGame::PlayProgram() {
  try {
    RunProgram(g);
  } catch (const ScriptExit& e) {
    return e.code;
  }
  std::abort();  // the program only ends through its exit
}

void ScriptedGame::StartGame() {
  con.SetScreenMode(80);
  NewGame(g);
}

// The screen's CP437 bytes, row after row: what the player is asked is plain ASCII, and the
// bytes cost far less to gather than UTF-8 rows (the player runs at every wait of the game).
std::string ScriptedGame::ScreenText() const {
  std::string s;
  s.reserve(25 * 81);
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= con.Columns(); ++c) s += static_cast<char>(con.At(c, r).ch);
    s += '\n';
  }
  return s;
}

std::optional<int> ScriptedGame::NearestKipick() const {
  std::optional<int> best;
  int bestDistance = 0;
  for (int s = 1; s <= 10; ++s) {
    const KipickSlot& k = g.KipickTable[s];
    if (k.X == 0) continue;
    int d = std::abs(k.X - g.SectX) + std::abs(k.Y - g.SectY);
    if (!best || d < bestDistance) best = s, bestDistance = d;
  }
  return best;
}

// Opens the menu column and picks the item: the menu starts on the title bar, first column.
void ScriptedGame::Menu(int column, int row) {
  for (int c = 1; c < column; ++c) script.Tap(scan::kRight);
  for (int r = 0; r < row; ++r) script.Tap(scan::kDown);
  script.Tap(scan::kEnter, 13);
}

void ScriptedGame::ChooseCommand() {
  ++prompts;
  stuck_ = g.Date == lastDate_ ? stuck_ + 1 : 0;
  lastDate_ = g.Date;
  if (stuck_ >= kStuckPrompts) {
    ++passes;
    Menu(1, 4);  // "Passer son tour"
    return;
  }
  if (NearestKipick()) {
    if (g.Torpedoes > 0 && prompts % 2 == 0) {
      ++torpedoes;
      Menu(2, 2);  // "Torpille"
    } else {
      ++lasers;
      Menu(2, 1);  // "Laser"
    }
    return;
  }
  plan_ = PlanMove();
  if (!plan_) {
    ++passes;
    Menu(1, 4);
    return;
  }
  ++jumps;
  Menu(1, 1);  // "Moteur"
}

// Towards the nearest quadrant with Kipicks along one axis, when the four sectors the ship runs
// before a jump are free; otherwise one sector aside.
std::optional<ScriptedGame::Move> ScriptedGame::PlanMove() const {
  int bestX = g.QuadX, bestY = g.QuadY, best = 1000;
  for (uint8_t x = 1; x <= 10; ++x)
    for (uint8_t y = 1; y <= 10; ++y) {
      int d = std::abs(x - g.QuadX) + std::abs(y - g.QuadY);
      if (GetQuadrant(g, x, y).kipicks > 0 && d < best) best = d, bestX = x, bestY = y;
    }
  int dx = bestX - g.QuadX, dy = bestY - g.QuadY;
  auto freeCell = [&](int x, int y) {
    return x < 1 || x > 8 || y < 1 || y > 8 || g.SectorGrid[x][y] == kEmpty;
  };
  auto runFree = [&](int ux, int uy) {
    for (int k = 1; k <= 4; ++k) {
      int x = g.SectX + k * ux, y = g.SectY + k * uy;
      if (x < 1 || x > 8 || y < 1 || y > 8) return true;  // it crosses into the next quadrant first
      if (g.SectorGrid[x][y] != kEmpty) return false;
    }
    return true;
  };
  struct Axis {
    int distance, ux, uy;
  };
  Axis axes[2] = {{std::abs(dx), dx > 0 ? 1 : -1, 0}, {std::abs(dy), 0, dy > 0 ? 1 : -1}};
  if (axes[1].distance > axes[0].distance) std::swap(axes[0], axes[1]);
  for (const Axis& a : axes)
    if (a.distance > 0 && runFree(a.ux, a.uy)) return Move{true, a.distance, Bearing(a.ux, a.uy)};
  const Axis& way = axes[0].distance > 0 ? axes[0] : Axis{1, 1, 0};
  for (int side : {1, -1}) {
    int ux = way.uy * side, uy = way.ux * side;  // perpendicular to the way
    int x = g.SectX + ux, y = g.SectY + uy;
    if (x >= 1 && x <= 8 && y >= 1 && y <= 8 && freeCell(x, y))
      return Move{false, 1, Bearing(ux, uy)};
  }
  return std::nullopt;
}

// Called whenever the game waits and no key is left: answers what the screen asks.
bool ScriptedGame::Feed() {
  std::string screen = ScreenText();
  if (Asks(screen, "Voulez-vous rejouer", "Play again?")) {
    script.Type("n");
  } else if (Asks(screen, "Bienvenue Amiral", "Welcome Admiral") ||
             Asks(screen, "Echec Cuisant", "Bitter Failure")) {
    script.Type(" ");
  } else if (Asks(screen, "Combien de bases", "How many bases")) {
    script.TypeLine(std::to_string(size_.bases));
  } else if (Asks(screen, "Alors ?", "Well?")) {
    script.TypeLine(std::to_string(size_.kipicks));
  } else if (Asks(screen, "Angle de vis", "Aiming angle")) {
    std::optional<int> s = NearestKipick();
    double angle = s ? Bearing(g.KipickTable[*s].X - g.SectX, g.KipickTable[*s].Y - g.SectY) : 90;
    script.TypeLine(std::to_string(angle));
  } else if (Has(screen, "intensity ?")) {
    script.TypeLine(std::to_string(kLaserIntensity));
  } else if (Asks(screen, "Mode de d", "Way of moving")) {
    if (!plan_ || plan_->byQuadrant) script.Tap(scan::kDown);  // "Par Tableau"
    script.Tap(scan::kEnter, 13);
  } else if (Asks(screen, "Nombre de case", "Number of squares")) {
    Move m = plan_.value_or(Move{false, 1, 0});
    script.TypeLine(std::to_string(m.steps));
    script.TypeLine(std::to_string(m.degrees));
  } else if (Asks(screen, "vraiment quitter", "really want to quit")) {
    script.Type("n");
  } else if (screen.compare(10 * (con.Columns() + 1), 9, "Vaisseau ") == 0 ||
             screen.compare(10 * (con.Columns() + 1), 9, "Ship     ") == 0) {  // the menu on row 11
    ChooseCommand();
  } else {
    script.TypeLine("");
  }
  return true;
}

TurnState::TurnState(const GameState& g)
    : Date(g.Date),
      GameOver(g.GameOver),
      TurnUsed(g.TurnUsed),
      RedrawWanted(g.RedrawWanted),
      KipicksLeft(g.KipicksLeft),
      BasesLeft(g.BasesLeft),
      PendingMessage(g.PendingMessage),
      QuadX(g.QuadX),
      QuadY(g.QuadY),
      SectX(g.SectX),
      SectY(g.SectY),
      Torpedoes(g.Torpedoes),
      ShieldRate(g.ShieldRate),
      AlertLevel(g.AlertLevel),
      ShipCode(g.ShipCode),
      TotalEnergy(g.TotalEnergy),
      ShieldEnergy(g.ShieldEnergy),
      OtherEnergy(g.OtherEnergy),
      MegaShieldTurns(g.MegaShieldTurns),
      DeviceDamage(g.DeviceDamage),
      MegaShieldOn(g.MegaShieldOn),
      LifeConsumeCharging(g.LifeConsumeCharging),
      LifeConsumeCountdown(g.LifeConsumeCountdown),
      BombCharging(g.BombCharging),
      BombCountdown(g.BombCountdown),
      Galaxy(g.Galaxy),
      KipickDurGrid(g.KipickDurGrid),
      ChartMemory(g.ChartMemory),
      SectorGrid(g.SectorGrid),
      KipickTable(g.KipickTable) {}

void TurnState::Restore(GameState& g) const {
  g.Date = Date;
  g.GameOver = GameOver;
  g.TurnUsed = TurnUsed;
  g.RedrawWanted = RedrawWanted;
  g.KipicksLeft = KipicksLeft;
  g.BasesLeft = BasesLeft;
  g.PendingMessage = PendingMessage;
  g.QuadX = QuadX;
  g.QuadY = QuadY;
  g.SectX = SectX;
  g.SectY = SectY;
  g.Torpedoes = Torpedoes;
  g.ShieldRate = ShieldRate;
  g.AlertLevel = AlertLevel;
  g.ShipCode = ShipCode;
  g.TotalEnergy = TotalEnergy;
  g.ShieldEnergy = ShieldEnergy;
  g.OtherEnergy = OtherEnergy;
  g.MegaShieldTurns = MegaShieldTurns;
  g.DeviceDamage = DeviceDamage;
  g.MegaShieldOn = MegaShieldOn;
  g.LifeConsumeCharging = LifeConsumeCharging;
  g.LifeConsumeCountdown = LifeConsumeCountdown;
  g.BombCharging = BombCharging;
  g.BombCountdown = BombCountdown;
  g.Galaxy = Galaxy;
  g.KipickDurGrid = KipickDurGrid;
  g.ChartMemory = ChartMemory;
  g.SectorGrid = SectorGrid;
  g.KipickTable = KipickTable;
}

}  // namespace support
