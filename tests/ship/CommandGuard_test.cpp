#include "ship/CommandGuard.h"

#include <gtest/gtest.h>

#include <string>

#include "console/Cp437.h"
#include "support/TestGame.h"

namespace {

struct Case {
  uint16_t command;
  uint8_t alert;
  int16_t otherEnergy;
  int device;  // damaged device, or -1
  uint16_t damage;
  const char* refusal;  // nullptr: the command may act
};

constexpr const char* kEconomy = "Economie Mode doesn't allow it, Sir";
constexpr const char* kEnergy = "Not enough Energy, Sir";

TEST(CommandGuard, RefusalsInTheirOrder) {
  for (Case c : {
           // Economy mode: only the move and the torpedo have no economy check.
           Case{1, 4, 1000, -1, 0, nullptr},
           Case{3, 4, 1000, -1, 0, kEconomy},
           Case{4, 4, 1000, -1, 0, kEconomy},
           Case{5, 4, 1000, -1, 0, nullptr},
           Case{7, 4, 1000, -1, 0, kEconomy},
           Case{8, 4, 1000, -1, 0, kEconomy},
           Case{14, 4, 1000, -1, 0, kEconomy},
           Case{16, 4, 1000, -1, 0, kEconomy},
           Case{18, 4, 1000, -1, 0, kEconomy},
           // Energy: the radar needs 20, the probe 30, read as signed.
           Case{3, 0, 19, -1, 0, kEnergy},
           Case{3, 0, 20, -1, 0, nullptr},
           Case{3, 0, -100, -1, 0, kEnergy},
           Case{8, 0, 29, -1, 0, kEnergy},
           Case{8, 0, 30, -1, 0, nullptr},
           Case{4, 0, -100, -1, 0, nullptr},
           // Order: economy before energy before the device.
           Case{3, 4, 10, 3, 5, kEconomy},
           Case{3, 0, 10, 3, 5, kEnergy},
           Case{8, 0, 10, 8, 5, kEnergy},
           // Damaged devices, each command its own.
           Case{1, 0, 1000, 1, 1, "Endomaged for one galactic month"},
           Case{3, 0, 1000, 3, 2, "Endomaged for 2 galactic months"},
           Case{4, 0, 1000, 4, 7, "Endomaged for 7 galactic months"},
           Case{5, 0, 1000, 5, 65535, "Endomaged for 65535 galactic months"},
           Case{7, 0, 1000, 7, 3, "Endomaged for 3 galactic months"},
           Case{8, 0, 1000, 8, 3, "Endomaged for 3 galactic months"},
           Case{14, 0, 1000, 14, 3, "Endomaged for 3 galactic months"},
           Case{16, 0, 1000, 16, 3, "Endomaged for 3 galactic months"},
           Case{18, 0, 1000, 18, 3, "Endomaged for 3 galactic months"},
           Case{4, 0, 1000, 5, 3, nullptr},  // another device's damage does not matter
           // Commands without a guard.
           Case{9, 4, -100, 9, 3, nullptr},
           Case{2, 4, -100, -1, 0, nullptr},
       }) {
    TestGame t;
    t.g.AlertLevel = c.alert;
    t.g.OtherEnergy = c.otherEnergy;
    t.g.TurnUsed = 0;
    if (c.device >= 0) t.g.DeviceDamage[c.device] = c.damage;
    bool allowed = CommandGuard(t.g, c.command);
    std::string what = "command " + std::to_string(c.command);
    EXPECT_EQ(allowed, c.refusal == nullptr) << what;
    EXPECT_EQ(t.g.PendingMessage.flag, c.refusal ? 1 : 0) << what;
    if (c.refusal) {
      EXPECT_EQ(t.Pending(), c.refusal) << what;
    }
    // A refusal changes nothing else.
    EXPECT_EQ(t.g.OtherEnergy, c.otherEnergy) << what;
    EXPECT_EQ(t.g.TurnUsed, 0) << what;
  }
}

}  // namespace
