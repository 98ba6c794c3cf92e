// The game's one random generator: Random(n) uniform in 0..n-1 without modulo bias, Random(0) = 0.
// The draw is the game's own over a generator the language fixes to the bit, so a seed plays the
// same game with every standard library (native and WebAssembly builds alike).
#pragma once
#include <cstdint>
#include <limits>
#include <random>

// A 64-bit value well mixed, so that seeds a bit apart (game 1, game 2) start unrelated games.
constexpr uint64_t SplitMix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

class RandomSource {
 public:
  void Seed(uint64_t seed) { engine_.seed(seed); }
  uint32_t operator()(uint32_t n) {
    if (n == 0) return 0;
    // Values past the last whole multiple of n would favour the low results: draw again.
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    const uint64_t excess = (kMax % n + 1) % n;  // 2^64 mod n
    uint64_t x = engine_();
    while (x > kMax - excess) x = engine_();
    return static_cast<uint32_t>(x % n);
  }

 private:
  std::mt19937_64 engine_{0};
};
