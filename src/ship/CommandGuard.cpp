/*
 * Decides whether a ship command may go ahead, by finding its row in a table and testing economy
 * mode, then energy, then the state of its device. The first test that fails leaves its message
 * pending and ends the check. Nothing is charged here: a command that costs energy deducts it
 * itself.
 */
#include "ship/CommandGuard.h"

#include <string>

#include "console/Numbers.h"
#include "console/Text.h"
#include "screens/Messages.h"

namespace {

// What a command checks before it acts, in the order of the checks.
struct Guard {
  uint16_t command;
  bool economy;
  int16_t energyNeeded;  // 0: no energy check
  uint8_t device;
};

// The 30 for command 8 is also the amount ProbeCommand deducts; change the two together.
constexpr Guard kGuards[] = {
    {1, false, 0, kMoteur},
    {3, true, 20, kRadarDevice},
    {4, true, 0, kLaserDevice},
    {5, false, 0, kTorpilleDevice},
    {7, true, 0, kOrdi},
    {8, true, 30, kProbeDevice},
    {14, true, 0, kMegaShieldDevice},
    {16, true, 0, kLifeConsumer},
    {18, true, 0, kAtomicBombDevice},
};

bool Refuse(GameState& g, std::string_view message) {
  SetPendingMessage(g, message);
  return false;
}

}  // namespace

bool CommandGuard(GameState& g, uint16_t command) {
  for (const Guard& guard : kGuards) {
    if (guard.command != command) continue;
    if (guard.economy && g.AlertLevel == kEconomyMode)
      return Refuse(g, g.con.Say(Tr("col 40 centred", "Economie Mode doesn't allow it, Sir"_cp)));
    // Having exactly the needed energy passes: 30 is enough for a probe and leaves 0.
    if (guard.energyNeeded > 0 && g.OtherEnergy < guard.energyNeeded)
      return Refuse(g, g.con.Say(Tr("col 40 centred", "Not enough Energy, Sir"_cp)));
    uint16_t d = g.DeviceDamage[guard.device];
    if (d == 1)
      return Refuse(g, g.con.Say(Tr("col 40 centred", "Endomaged for one galactic month"_cp)));
    if (d > 1)
      return Refuse(g, g.con.Say(Tr("col 40 centred %=5", "Endomaged for %s galactic months"_cp),
                                 {NumberText(d)}));
    return true;
  }
  // A command without a row has no conditions and is let through.
  return true;
}
