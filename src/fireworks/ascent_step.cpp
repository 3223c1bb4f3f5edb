// The rocket's ascent: it moves every second call, slows by 0.4 per move, is drawn on the
// rocket layer down to the draw line and hands over to the burst below the burst line.
// Nothing here is guarded: a failure reaches the frame tick.
#include <cmath>

#include "fireworks/firework.h"
#include "fireworks/rocket_layer.h"
#include "rgn/region_kit.h"
#include "toolkit/app.h"
#include "toolkit/random_source.h"

namespace fireworks {

Firework::Ascent Firework::AscentStep() {
  moveTick += 1;
  if (moveTick > 1) {
    rocketY -= rocketSpeed;
    rocketSpeed -= 0.4;
    moveTick = 0;
  }
  // A speed of exactly 0 keeps the ascent going.
  if (rocketSpeed < 0) ascentDone = true;

  if (rocketY >= burstY + 2 * burstLead) {
    // The one-pixel jitter goes left only.
    const double jitter = std::floor(2 * context_.random.Next() - 1);
    const double x = launchX + context_.app.Screen().PixelsToTwipsX(jitter);
    context_.regionKit.AddSprite(rgn::kRocketShape, context_.rocketLayer, x, rocketY);
    context_.rocketShown = true;
    return Ascent::kCallEnds;
  }
  if (rocketY >= burstY + burstLead) return Ascent::kCallEnds;
  return Ascent::kBurstFollows;
}

}  // namespace fireworks
