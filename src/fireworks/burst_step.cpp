// The burst: every spark moves, fades and slows; the window's shape is rebuilt from this
// call's trail squares alone, built at once, in one colour for the whole firework. Every action that can
// fail is guarded on its own, so a failure skips that action only.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "fireworks/burst_palette.h"
#include "fireworks/burst_rings.h"
#include "fireworks/firework.h"
#include "fireworks/spark_motion.h"
#include "fireworks/trail_squares.h"
#include "toolkit/app.h"
#include "toolkit/errors.h"
#include "toolkit/numeric.h"
#include "toolkit/random_source.h"

namespace fireworks {
namespace {

using toolkit::Guarded;
using toolkit::GuardedCondition;

// Below zero the record's speed comes back as 0.1, never 0.
constexpr double kRecordSpeedFloor = 0.1;
constexpr std::int32_t kColourRepick = 1000;

// A fade that would overflow is skipped, as any failing action is; tested without raising,
// since every spark fades three channels a call.
void Fade(std::int32_t& channel, std::int32_t step) {
  const std::int64_t faded = std::int64_t{channel} - step;
  if (faded < std::numeric_limits<std::int32_t>::min() ||
      faded > std::numeric_limits<std::int32_t>::max())
    return;
  channel = faded < 0 ? 0 : static_cast<std::int32_t>(faded);
}

}  // namespace

bool Firework::BurstStep() {
  bool result = true;
  std::vector<gdi::RECT>& trailSquares = context_.trailSquares;
  trailSquares.clear();
  bool flash = false;
  std::optional<gdi::COLORREF> colour;
  toolkit::Screen& screen = context_.app.Screen();
  const float screenWidth = screen.Width();
  const float screenHeight = screen.Height();
  const PixelGrid grid(screen.TwipsPerPixelX(), screen.TwipsPerPixelY());

  for (int slot = 0; slot < sparkCount; ++slot) {
    SparkRecord& spark = sparks[slot];

    Guarded([&] { colourTick = toolkit::CheckedInt32(std::int64_t{colourTick} + 1); });
    // Exact equality: the clock runs on past 1000, so a firework re-picks at most once.
    if (GuardedCondition([&] { return colourTick == kColourRepick; }))
      burstColour = PickBurstColour(context_.random);
    if (IsRingStart(slot))
      flash = GuardedCondition([&] { return std::floor(10 * context_.random.Next()) == 1; });
    if (!spark.alive) continue;

    const SparkDirection direction = DirectionOf(spark.angle);
    spark.posY = spark.originY + (direction.cos * spark.speed * spark.time -
                                  (gravity / 2) * (spark.time * spark.time));
    spark.posX = spark.originX + direction.sin * spark.speed * spark.time;
    spark.time += kSparkTimeStep;

    // The far edges are compared in single precision, as the screen reports them.
    if (static_cast<float>(spark.posX) > screenWidth ||
        static_cast<float>(spark.posY) > screenHeight || spark.posX < 0 || spark.posY < 0)
      spark.alive = false;

    Fade(spark.red, spark.fadeStep);
    Fade(spark.green, spark.fadeStep);
    Fade(spark.blue, spark.fadeStep);
    // A spark that has just left the screen still sets the colour in this call.
    if (spark.red == 0 && spark.green == 0 && spark.blue == 0) {
      spark.alive = false;
    } else {
      // Only the call's last setting is ever seen: it is made once, after the loop.
      colour = flash ? kWhite : burstColour;
    }
    if (!spark.alive) continue;

    spark.speed -= kSparkSpeedDecay;
    if (spark.speed < 0) spark.speed = kRecordSpeedFloor;
    AddTrailSquares(spark, direction, gravity, grid, trailSquares);
  }
  // All the call's squares in one region.
  const gdi::HRGN shape = trailSquares.empty()
                              ? gdi::kNoRegion
                              : gdi::CreateRectsRgn(trailSquares.data(), trailSquares.size());

  if (colour) Guarded([&] { Window().SetBackColor(*colour); });
  if (shape != gdi::kNoRegion) {
    // On success the window owns the shape; on failure it keeps its previous one.
    const bool shaped = !GuardedCondition(
        [&] { return gdi::SetWindowRgn(Window().hwnd(), shape, /*redraw=*/1) == 0; });
    if (!shaped) gdi::DeleteObject(shape);
    // A hidden window has had no shape before this call, and shown without one it would
    // cover the work area in one colour: it waits for a call whose shape takes.
    if (GuardedCondition([&] { return !Window().Visible() && shaped; }))
      Guarded([&] { Window().Show(); });
  } else {
    Close();
    result = false;
  }
  Guarded([&] { context_.app.ProcessPendingEvents(); });
  return result;
}

}  // namespace fireworks
