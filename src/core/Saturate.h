// Energy arithmetic that stops at the bounds of a signed 16-bit field instead of wrapping, so
// tuned settings can never turn a full ship into a dead one.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

inline int16_t SaturateInt16(int64_t v) {
  if (v < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  if (v > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  return static_cast<int16_t>(v);
}

// Round half away from zero, then saturate; a NaN gives 0.
inline int16_t RoundToInt16(double x) {
  if (std::isnan(x)) return 0;
  // Brought within 64 bits first: a double beyond them has no integer conversion.
  return SaturateInt16(static_cast<int64_t>(std::clamp(std::round(x), -1e18, 1e18)));
}
