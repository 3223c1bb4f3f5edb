// Everything the program holds while it runs. Owned by Program.
#pragma once

#include <memory>

#include "app/launch_pad.h"
#include "fireworks/firework_context.h"
#include "rgn/region_kit.h"
#include "toolkit/app.h"
#include "toolkit/form.h"
#include "toolkit/random_source.h"

namespace ui {
class MenuHolder;
class VersionBox;
}  // namespace ui

namespace app {

class ProgramState {
 public:
  explicit ProgramState(platform::Platform& platform);
  // Defined where MenuHolder and VersionBox are complete types, since a unique_ptr cannot delete a
  // type that is only forward-declared.
  ~ProgramState();

  // Comes first so that it is built before the forms below and destroyed after them.
  toolkit::App app;
  std::unique_ptr<toolkit::RandomSource> random;
  rgn::RegionKit kit;
  bool rocketShown = false;
  toolkit::Form frmHYU;
  std::unique_ptr<ui::MenuHolder> frmMenu;
  std::unique_ptr<ui::VersionBox> frm_Version;
  LaunchPad form1;

  fireworks::FireworkContext FireworkServices();
};

}  // namespace app
