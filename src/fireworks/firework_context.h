// What a firework reaches of the program: the toolkit, the region kit, the random source,
// the shared rocket layer and the RocketShown flag.
#pragma once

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
};

}  // namespace fireworks
