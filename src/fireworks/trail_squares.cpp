#include "fireworks/trail_squares.h"

#include <cmath>

#include "toolkit/errors.h"
#include "toolkit/screen.h"

namespace fireworks {

gdi::RECT TrailSquare(double x, double y, double k, std::int32_t size, float tx, float ty) {
  const double side = static_cast<double>(size) + 1;
  using toolkit::Screen;
  return {Screen::TwipsToPixelOffset(x + k * tx, tx), Screen::TwipsToPixelOffset(y + k * ty, ty),
          Screen::TwipsToPixelOffset((x + k * tx) + side * tx, tx),
          Screen::TwipsToPixelOffset((y + k * ty) + side * ty, ty)};
}

void AddTrailSquares(const SparkRecord& spark, double theta, double gravity, float tx, float ty,
                     gdi::HRGN& shape) {
  double speed = spark.speed;
  double time = spark.time;
  gdi::RECT square{};
  // Repeated addition gives -1, -0.7, -0.39999999999999997 and -0.09999999999999998.
  for (double k = -1; k <= 0; k += 0.3) {
    speed -= 0.1;
    if (speed < 0) speed = 0;
    const double y =
        spark.originY + (speed * std::cos(theta) * time - (gravity / 2) * (time * time));
    const double x = spark.originX + speed * std::sin(theta) * time;
    time += 0.15;
    toolkit::Guarded([&] { square = TrailSquare(x, y, k, spark.size, tx, ty); });
    const gdi::HRGN added = gdi::CreateRectRgnIndirect(&square);
    if (shape == gdi::kNoRegion) {
      shape = added;
    } else {
      gdi::CombineRgn(shape, added, shape, gdi::RGN_OR);
      gdi::DeleteObject(added);
    }
  }
}

}  // namespace fireworks
