// What each burst call does to a spark's path: its trail squares sample the calls ahead.
#pragma once

namespace fireworks {

inline constexpr double kSparkTimeStep = 0.15;
inline constexpr double kSparkSpeedDecay = 0.1;

}  // namespace fireworks
