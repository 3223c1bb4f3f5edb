// Where the display benchmarks press the launch pad: row 9 of its 303 x 11 picture, whose
// columns 1 to 300 are always inside the mound.
#pragma once

namespace display_bench {

inline constexpr int kMoundRow = 9;

// The column of the i-th of n places spread along the row.
constexpr int MoundColumn(int i, int n) {
  constexpr int first = 1, last = 300;
  return n <= 1 ? (first + last) / 2 : first + (i % n) * (last - first) / (n - 1);
}

}  // namespace display_bench
