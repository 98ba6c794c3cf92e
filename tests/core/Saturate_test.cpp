/*
 * Checks that rounding a double into an int16_t sends halves away from zero, stops at -32768 and
 * 32767, and turns NAN into 0.
 */
#include "core/Saturate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RoundToInt16, HalvesGoAwayFromZeroAndTheFieldsBoundsHold) {
  struct Case {
    double x;
    int16_t want;
  };
  for (Case c :
       {Case{50.5, 51}, Case{-50.5, -51}, Case{50.49, 50}, Case{-0.4, 0}, Case{32767.4, 32767},
        Case{60000.0, 32767}, Case{-32768.4, -32768}, Case{-1e12, -32768}, Case{NAN, 0}})
    EXPECT_EQ(RoundToInt16(c.x), c.want) << c.x;
}

}  // namespace
