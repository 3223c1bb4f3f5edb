// What a firework reaches of the program: the toolkit, the region kit, the random source,
// the shared rocket layer and the RocketShown flag.
#pragma once

namespace toolkit {
class App;
class Form;
class RandomSource;
}  // namespace toolkit

namespace rgn {
class RegionKit;
}

namespace fireworks {

struct FireworkContext {
  toolkit::App& app;
  rgn::RegionKit& kit;
  toolkit::RandomSource& random;
  toolkit::Form& rocketLayer;  // frmHYU
  bool& rocketShown;
};

}  // namespace fireworks
