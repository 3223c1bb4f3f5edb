// A live spark is drawn as four trail squares sampled a little ahead of it along its path.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "fireworks/spark_record.h"
#include "platform/gdi.h"
#include "toolkit/numeric.h"

namespace fireworks {

// 180 / 3.14, not 180 / pi: a spark sent sideways also drifts slightly downwards.
inline constexpr double kAngleDivisor = 57.32484076433;

inline constexpr int kTrailSamples = 4;

// The sample offsets k: -1 raised by 0.3 while at most 0, by repeated addition, which gives
// -1, -0.7, -0.39999999999999997 and -0.09999999999999998.
inline constexpr std::array<double, kTrailSamples> kSampleOffsets = [] {
  std::array<double, kTrailSamples> offsets{};
  int count = 0;
  for (double k = -1; k <= 0; k += 0.3) offsets.at(count++) = k;
  return offsets;
}();

// cos and sin of a spark's angle, Angle / kAngleDivisor radians.
struct SparkDirection {
  double cos, sin;
};
// Worked out once per whole degree of a turn; other angles as they come.
SparkDirection DirectionOf(std::int32_t angle);

// The screen's twips per pixel and what the squares derive from them, worked out once for
// all the squares of a burst call: each square's corners are Screen::TwipsToPixelOffset
// with the factors converted once, as divisors.
struct PixelGrid {
  PixelGrid(float twipsPerPixelX, float twipsPerPixelY);
  double tx, ty;
  toolkit::IntDivisor columns, rows;  // the factors rounded, as divisors
  std::array<double, kTrailSamples> offsetX, offsetY;  // k * tx and k * ty
};

// The square whose corner is at (left, top) twips, size + 1 pixels on a side, in pixels.
// Rounding ties to even and truncating division, so small negative positions give empty
// squares. Inline: a frame of fireworks works out thousands. kRoundsToNearest: the
// processor's rounding mode, as toolkit::ProcessorRoundsToNearest() read it for the call.
template <bool kRoundsToNearest>
gdi::RECT TrailSquare(double left, double top, std::int32_t size, const PixelGrid& grid) {
  const double side = static_cast<double>(size) + 1;
  return {grid.columns.Divide<kRoundsToNearest>(left), grid.rows.Divide<kRoundsToNearest>(top),
          grid.columns.Divide<kRoundsToNearest>(left + side * grid.tx),
          grid.rows.Divide<kRoundsToNearest>(top + side * grid.ty)};
}

// Appends the spark's four squares, in sample order. A square that cannot be worked out
// repeats the one before it (an empty one for the first).
void AddTrailSquares(const SparkRecord& spark, SparkDirection direction, double gravity,
                     const PixelGrid& grid, std::vector<gdi::RECT>& squares);

}  // namespace fireworks
