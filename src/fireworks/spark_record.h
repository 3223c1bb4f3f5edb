// One spark of a firework's burst.
#pragma once

#include <cstdint>

namespace fireworks {

struct SparkRecord {
  double originX = 0;  // twips, the burst centre
  double originY = 0;
  double posX = 0;     // twips, only for the off-screen test
  double posY = 0;
  double time = 0;
  double speed = 0;
  bool alive = false;      // a record that is not alive is free
  std::int32_t angle = 0;  // degrees, 0 points straight down
  std::int32_t red = 0;    // channel countdowns: the spark's remaining life
  std::int32_t green = 0;
  std::int32_t blue = 0;
  std::int32_t fadeStep = 0;
  std::int32_t size = 0;   // the square is size + 1 pixels on a side
};

}  // namespace fireworks
