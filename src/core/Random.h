// The game's one random generator: Random(n) uniform in 0..n-1 without modulo bias, Random(0) = 0.
#pragma once
#include <cstdint>
#include <random>

class RandomSource {
 public:
  void Seed(uint64_t seed) { engine_.seed(seed); }
  uint32_t operator()(uint32_t n) {
    if (n == 0) return 0;
    std::uniform_int_distribution<uint32_t> pick(0, n - 1);
    return pick(engine_);
  }

 private:
  std::mt19937_64 engine_{0};
};
