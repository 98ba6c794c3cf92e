#include "core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The first draws of seed 1 are the same on every build (libstdc++, libc++, WebAssembly): a
// seeded game is the same game everywhere.
TEST(Random, FirstDrawsOfASeedArePinned) {
  struct Case {
    uint32_t n;
    std::vector<uint32_t> draws;
  };
  const Case cases[] = {
      {10, {8, 2, 0, 6, 4, 9, 8, 5}},
      {7, {2, 2, 4, 5, 2, 0, 6, 4}},
      {1000, {528, 462, 930, 246, 384, 409, 628, 665}},
      {4294967295u,
       {3719179463u, 1174703262u, 3999864705u, 2123864211u, 1188093099u, 2732731164u, 165611498u,
        788451330u}},
  };
  for (const Case& c : cases) {
    RandomSource r;
    r.Seed(1);
    std::vector<uint32_t> got;
    for (size_t i = 0; i < c.draws.size(); ++i) got.push_back(r(c.n));
    EXPECT_EQ(got, c.draws) << "n = " << c.n;
  }
}

TEST(Random, ZeroAndOneGiveZero) {
  RandomSource r;
  r.Seed(5);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(r(0), 0u);
    EXPECT_EQ(r(1), 0u);
  }
}

}  // namespace
