// What the launch pad reaches of the program: what its fireworks need, and the popup
// menu, which belongs to the layer above.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "fireworks/firework_context.h"

namespace toolkit {
class Form;
}

namespace app {

struct LaunchPadContext {
  toolkit::App& app;
  rgn::RegionKit& regionKit;
  // The program's one generator; a test may put a scripted one in its place.
  std::unique_ptr<toolkit::RandomSource>& random;
  fireworks::RocketLayer& rocketLayer;
  bool& rocketShown;
  std::vector<gdi::RECT>& trailSquares;
  // Opens the popup menu at the pointer, owned by the given form, and returns once it
  // has closed and the chosen command has run.
  std::function<void(toolkit::Form& owner)> openMenu;

  fireworks::FireworkContext Fireworks() const {
    return {app, regionKit, *random, rocketLayer, rocketShown, trailSquares};
  }
};

}  // namespace app
