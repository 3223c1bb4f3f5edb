// One spark of a firework's burst.
#pragma once

#include <cstdint>

namespace fireworks {

struct SparkRecord {
  double OriginX = 0;  // twips, the burst centre
  double OriginY = 0;
  double PosX = 0;  // twips, only for the off-screen test
  double PosY = 0;
  double Time = 0;
  double Speed = 0;
  bool Alive = false;      // a record that is not alive is free
  std::int32_t Angle = 0;  // degrees, 0 points straight down
  std::int32_t Red = 0;    // channel countdowns: the spark's remaining life
  std::int32_t Green = 0;
  std::int32_t Blue = 0;
  std::int32_t FadeStep = 0;
  std::int32_t Size = 0;  // the square is Size + 1 pixels on a side
};

}  // namespace fireworks
