#include "fireworks/trail_squares.h"

#include <cmath>

#include "fireworks/spark_motion.h"
#include "toolkit/errors.h"

namespace fireworks {
namespace {

constexpr int kTableDegrees = 360;

// 360 has an entry of its own: with this divisor it comes to about 6.28 radians, slightly short of
// a full turn, so it differs from entry 0.
std::array<SparkDirection, kTableDegrees + 1> DirectionTable() {
  std::array<SparkDirection, kTableDegrees + 1> table{};
  for (int angle = 0; angle <= kTableDegrees; ++angle) {
    const double theta = angle / kAngleDivisor;
    table[angle] = {std::cos(theta), std::sin(theta)};
  }
  return table;
}

}  // namespace

SparkDirection DirectionOf(std::int32_t angle) {
  static const std::array<SparkDirection, kTableDegrees + 1> table = DirectionTable();
  if (angle >= 0 && angle <= kTableDegrees) return table[angle];
  const double theta = angle / kAngleDivisor;
  return {std::cos(theta), std::sin(theta)};
}

// The divisors are built from tx and ty, which relies on the class declaring those two first.
PixelGrid::PixelGrid(float twipsPerPixelX, float twipsPerPixelY)
    : tx(twipsPerPixelX), ty(twipsPerPixelY), columns(tx), rows(ty), offsetX(), offsetY() {
  for (int j = 0; j < kTrailSamples; ++j) {
    offsetX[j] = kSampleOffsets[j] * tx;
    offsetY[j] = kSampleOffsets[j] * ty;
  }
}

namespace {

template <bool kRoundsToNearest>
void AddSquares(const SparkRecord& spark, SparkDirection direction, double gravity,
                const PixelGrid& grid, std::vector<gdi::RECT>& squares) {
  const double halfGravity = gravity / 2;
  double speed = spark.speed;
  double time = spark.time;
  gdi::RECT square{};
  for (int j = 0; j < kTrailSamples; ++j) {
    speed -= kSparkSpeedDecay;
    if (speed < 0) speed = 0;
    const double y = spark.originY + (speed * direction.cos * time - halfGravity * (time * time));
    const double x = spark.originX + speed * direction.sin * time;
    time += kSparkTimeStep;
    toolkit::Guarded([&] {
      square = TrailSquare<kRoundsToNearest>(x + grid.offsetX[j], y + grid.offsetY[j],
                                             spark.size, grid);
    });
    squares.push_back(square);
  }
}

}  // namespace

void AddTrailSquares(const SparkRecord& spark, SparkDirection direction, double gravity,
                     const PixelGrid& grid, std::vector<gdi::RECT>& squares) {
  // Read once per spark, not at each of its sixteen divisions: that was a sixth of the work.
  if (toolkit::ProcessorRoundsToNearest()) {
    AddSquares<true>(spark, direction, gravity, grid, squares);
  } else {
    AddSquares<false>(spark, direction, gravity, grid, squares);
  }
}

}  // namespace fireworks
