#include "app/program_state.h"

#include "ui/menu_holder.h"
#include "ui/version_box.h"

namespace app {

ProgramState::ProgramState(platform::Platform& platform)
    : app(platform),
      random(std::make_unique<toolkit::RandomSource>()),
      kit(app),
      frmHYU(app, "frmHYU"),
      frmMenu(std::make_unique<ui::MenuHolder>(*this)),
      frm_Version(std::make_unique<ui::VersionBox>(*this)),
      form1(*this) {}

ProgramState::~ProgramState() = default;

fireworks::FireworkContext ProgramState::FireworkServices() {
  return {app, kit, *random, frmHYU, rocketShown};
}

}  // namespace app
