// The burst: every spark moves, fades and slows; the window's shape is rebuilt from this
// call's trail squares alone, in one colour for the whole firework. Every action that can
// fail is guarded on its own, so a failure skips that action only.
#include <cmath>
#include <cstdint>
#include <optional>

#include "fireworks/barn_palette.h"
#include "fireworks/firework.h"
#include "fireworks/trail_squares.h"
#include "toolkit/app.h"
#include "toolkit/errors.h"
#include "toolkit/numeric.h"
#include "toolkit/random_source.h"

namespace fireworks {
namespace {

using toolkit::Guarded;
using toolkit::GuardedCondition;

constexpr double kTimeStep = 0.15;
constexpr double kSpeedDecay = 0.1;
// Below zero the record's speed comes back as 0.1, never 0.
constexpr double kRecordSpeedFloor = 0.1;
constexpr std::int32_t kColourRepick = 1000;

// The first slot of each ring, where the ring's flash is rolled.
bool IsFlashSlot(int slot) { return slot == 0 || slot == 4 || slot == 10 || slot == 18; }

void Fade(std::int32_t& channel, std::int32_t step) {
  Guarded([&] {
    channel = toolkit::CLng(static_cast<double>(channel) - step);
    if (channel < 0) channel = 0;
  });
}

}  // namespace

bool cRGNBarn::BurstStep() {
  bool result = true;
  gdi::HRGN shape = gdi::kNoRegion;
  bool flash = false;
  std::optional<gdi::COLORREF> colour;
  toolkit::Screen& screen = context_.app.Screen();
  const float screenWidth = screen.Width();
  const float screenHeight = screen.Height();
  const float tx = screen.TwipsPerPixelX();
  const float ty = screen.TwipsPerPixelY();

  for (int slot = 0; slot < SparkCount; ++slot) {
    SparkRecord& spark = Sparks[slot];

    Guarded([&] { ColorTick = toolkit::CLng(ColorTick + 1.0); });
    // Exact equality: the clock runs on past 1000, so a firework re-picks at most once.
    if (GuardedCondition([&] { return ColorTick == kColourRepick; }))
      BarnColor = PickBarnColour(context_.random);
    if (IsFlashSlot(slot))
      flash = GuardedCondition([&] { return std::floor(10 * context_.random.Next()) == 1; });
    if (!spark.Alive) continue;

    const double theta = spark.Angle / kAngleDivisor;
    spark.PosY = spark.OriginY + (std::cos(theta) * spark.Speed * spark.Time -
                                  (Gravity / 2) * (spark.Time * spark.Time));
    spark.PosX = spark.OriginX + std::sin(theta) * spark.Speed * spark.Time;
    spark.Time += kTimeStep;

    // The far edges are compared in single precision, as the screen reports them.
    if (static_cast<float>(spark.PosX) > screenWidth ||
        static_cast<float>(spark.PosY) > screenHeight || spark.PosX < 0 || spark.PosY < 0)
      spark.Alive = false;

    Fade(spark.Red, spark.FadeStep);
    Fade(spark.Green, spark.FadeStep);
    Fade(spark.Blue, spark.FadeStep);
    // A spark that has just left the screen still sets the colour in this call.
    if (spark.Red == 0 && spark.Green == 0 && spark.Blue == 0) {
      spark.Alive = false;
    } else {
      // Only the call's last setting is ever seen: it is made once, after the loop.
      colour = flash ? kWhite : BarnColor;
    }
    if (!spark.Alive) continue;

    spark.Speed -= kSpeedDecay;
    if (spark.Speed < 0) spark.Speed = kRecordSpeedFloor;
    AddTrailSquares(spark, theta, Gravity, tx, ty, shape);
  }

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
    RGNBarnEnd();
    result = false;
  }
  Guarded([&] { context_.app.DoEvents(); });
  return result;
}

}  // namespace fireworks
