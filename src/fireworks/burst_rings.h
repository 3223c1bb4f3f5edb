// The burst's rings of sparks, innermost first; they fill the spark slots in that order.
#pragma once

#include <array>
#include <numeric>

namespace fireworks {

inline constexpr std::array<int, 4> kRingSizes = {4, 6, 8, 12};

inline constexpr int kSparkCount = std::accumulate(kRingSizes.begin(), kRingSizes.end(), 0);

// The first slot of each ring, where the ring's flash is rolled.
constexpr bool IsRingStart(int slot) {
  int start = 0;
  for (const int size : kRingSizes) {
    if (slot == start) return true;
    start += size;
  }
  return false;
}

}  // namespace fireworks
