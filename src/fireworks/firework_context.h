// What a firework reaches of the program: the toolkit, the region kit, the random source,
// the shared rocket layer, the RocketShown flag and the trail squares' buffer.
#pragma once

#include <vector>

#include "platform/gdi.h"

namespace toolkit {
class App;
class RandomSource;
}  // namespace toolkit

namespace rgn {
class RegionKit;
}

namespace fireworks {

class RocketLayer;

struct FireworkContext {
  toolkit::App& app;
  rgn::RegionKit& regionKit;
  toolkit::RandomSource& random;
  RocketLayer& rocketLayer;
  bool& rocketShown;
  // A burst call's trail squares, kept so that steady calls allocate nothing. One buffer
  // serves every firework, so a thousand of them do not each keep theirs warm: a call
  // needs it only until its region is made, and calls never overlap.
  std::vector<gdi::RECT>& trailSquares;
};

}  // namespace fireworks
