#include "app/program_state.h"

#include "ui/menu_holder.h"
#include "ui/orderly_exit.h"
#include "ui/version_box.h"

namespace app {

ProgramState::ProgramState(platform::Platform& platform)
    : app(platform),
      random(std::make_unique<toolkit::RandomSource>()),
      kit(app),
      frmHYU(app, "frmHYU"),
      frmMenu(std::make_unique<ui::MenuHolder>(*this)),
      frm_Version(std::make_unique<ui::VersionBox>(*this)),
      form1(*this) {
  // The system closing any window of the program, the launch pad above all, ends the
  // program as the exit command does: no invisible process is left behind.
  app.SetCloseRequestHandler([this] { ui::OrderlyExit(*this); });
}

ProgramState::~ProgramState() = default;

fireworks::FireworkContext ProgramState::FireworkServices() {
  return {app, kit, *random, frmHYU, rocketShown};
}

}  // namespace app
