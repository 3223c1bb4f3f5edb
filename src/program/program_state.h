// Everything the program holds while it runs, wired together: each layer is handed only
// what it uses. Owned by Program.
#pragma once

#include <memory>
#include <vector>

#include "app/launch_pad.h"
#include "fireworks/rocket_layer.h"
#include "rgn/region_kit.h"
#include "toolkit/app.h"
#include "toolkit/random_source.h"
#include "ui/menu_holder.h"
#include "ui/version_box.h"

namespace program {

class ProgramState {
 public:
  explicit ProgramState(toolkit::Platform& platform);
  ~ProgramState();

  toolkit::App app;
  std::unique_ptr<toolkit::RandomSource> random;
  rgn::RegionKit regionKit;
  bool rocketShown = false;
  std::vector<gdi::RECT> trailSquares;  // every firework's, one call at a time
  fireworks::RocketLayer rocketLayer;  // frmHYU
  ui::VersionBox versionBox;           // frm_Version
  ui::MenuHolder menuHolder;           // frmMenu
  app::LaunchPad launchPad;            // Form1
};

}  // namespace program
