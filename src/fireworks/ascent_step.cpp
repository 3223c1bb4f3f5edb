// The rocket's ascent: it moves every second call, slows by 0.4 per move, is drawn on the
// rocket layer down to the draw line and hands over to the burst below the burst line.
// Nothing here is guarded: a failure reaches the frame tick.
#include <cmath>

#include "fireworks/firework.h"
#include "rgn/region_kit.h"
#include "toolkit/app.h"
#include "toolkit/random_source.h"

namespace fireworks {

cRGNBarn::Ascent cRGNBarn::AscentStep() {
  MoveTick += 1;
  if (MoveTick > 1) {
    RocketY -= RocketSpeed;
    RocketSpeed -= 0.4;
    MoveTick = 0;
  }
  // A speed of exactly 0 keeps the ascent going.
  if (RocketSpeed < 0) AscentDone = true;

  if (RocketY >= BurstY + 2 * BurstLead) {
    // The one-pixel jitter goes left only.
    const double jitter = std::floor(2 * context_.random.Next() - 1);
    const double x = LaunchX + context_.app.Screen().PixelsToTwipsX(jitter);
    context_.kit.RGNLayerAdd(rgn::kRocketShape, context_.rocketLayer, x, RocketY);
    context_.rocketShown = true;
    return Ascent::kCallEnds;
  }
  if (RocketY >= BurstY + BurstLead) return Ascent::kCallEnds;
  return Ascent::kBurstFollows;
}

}  // namespace fireworks
