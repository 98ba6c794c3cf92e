#include "screens/SectorView.h"

#include <gtest/gtest.h>

#include "support/TestGame.h"

namespace {

// The three dark rules side by side: the whole view, a blast's redraw of one cell and the Life
// Consume's blink each darken on their own terms, and a change to one must not move the others.
TEST(SectorView, EachDarkRuleKeepsItsOwnThreshold) {
  struct Case {
    uint16_t lightDamage;
    uint8_t alert;
    bool view, blast, blink;
  };
  const Case cases[] = {
      {0, 0, false, false, false},
      {1, 1, true, false, true},  // a month of damage: the view goes dark, a blast's cell not
      {2, 2, true, false, true},
      {3, 3, true, true, true},   // from three months every rule is dark
      {0, 4, true, true, false},  // economy mode: the blink alone stays lit
  };
  for (const Case& c : cases) {
    TestGame t;
    t.g.DeviceDamage[kLumiere] = c.lightDamage;
    t.g.AlertLevel = c.alert;
    SCOPED_TRACE(testing::Message() << "damage " << c.lightDamage << ", alert " << int{c.alert});
    EXPECT_EQ(SectorViewDark(t.g), c.view);
    EXPECT_EQ(BlastCellsDark(t.g), c.blast);
    EXPECT_EQ(BlinkCellDark(t.g), c.blink);
  }
}

}  // namespace
