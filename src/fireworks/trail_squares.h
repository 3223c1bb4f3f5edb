// A live spark is drawn as four trail squares sampled a little ahead of it along its path.
#pragma once

#include <cstdint>

#include "fireworks/spark_record.h"
#include "platform/gdi.h"

namespace fireworks {

// 180 / 3.14, not 180 / pi: a spark sent sideways also drifts slightly downwards.
inline constexpr double kAngleDivisor = 57.32484076433;

// The square of one sample at (x, y) twips shifted by k pixels, in pixels. Rounding ties to
// even and truncating division, so small negative positions give empty squares.
gdi::RECT TrailSquare(double x, double y, double k, std::int32_t size, float tx, float ty);

// Joins the spark's four squares into shape; with no shape yet the first square starts it.
// A square whose region cannot be created is left out.
void AddTrailSquares(const SparkRecord& spark, double theta, double gravity, float tx, float ty,
                     gdi::HRGN& shape);

}  // namespace fireworks
