// The burst's rings of sparks, innermost first; they fill the spark slots in that order.
#pragma once

#include <array>
#include <cstddef>
#include <numeric>
#include <utility>

namespace fireworks {

inline constexpr std::array<int, 4> kRingSizes = {4, 6, 8, 12};

inline constexpr int kSparkCount = std::accumulate(kRingSizes.begin(), kRingSizes.end(), 0);

// The first slot of each ring, where the ring's flash is rolled.
inline constexpr std::array<int, kRingSizes.size()> kRingStarts = [] {
  std::array<int, kRingSizes.size()> starts{};
  std::exclusive_scan(kRingSizes.begin(), kRingSizes.end(), starts.begin(), 0);
  return starts;
}();

// Compared with each start in turn, as constants: tested for every spark of every call.
constexpr bool IsRingStart(int slot) {
  return [slot]<std::size_t... ring>(std::index_sequence<ring...>) {
    return ((slot == kRingStarts[ring]) || ...);
  }(std::make_index_sequence<kRingStarts.size()>());
}

}  // namespace fireworks
