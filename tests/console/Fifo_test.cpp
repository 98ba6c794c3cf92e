// The key queue gives back every value once, in the order it came, also when it never empties.
#include "console/Fifo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Fifo, ValuesComeOutInTheOrderTheyWentInEvenWhenTheQueueNeverEmpties) {
  Fifo<int> q;
  std::vector<int> out;
  int next = 0;
  // Two in, one out: the queue grows, its head moves far past the point where it is compacted.
  for (int round = 0; round < 500; ++round) {
    q.push_back(next++);
    q.push_back(next++);
    out.push_back(q.front());
    q.pop_front();
  }
  EXPECT_EQ(q.size(), 500u);
  int expected = static_cast<int>(out.size());
  for (int v : q) EXPECT_EQ(v, expected++);
  while (!q.empty()) {
    out.push_back(q.front());
    q.pop_front();
  }
  ASSERT_EQ(out.size(), 1000u);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(out[static_cast<std::size_t>(i)], i);
  // Emptied, it starts again like a new one.
  q.push_back(7);
  EXPECT_EQ(q.size(), 1u);
  EXPECT_EQ(q.front(), 7);
}

}  // namespace
