#include "program/program_state.h"

#include "ui/orderly_exit.h"

namespace program {

ProgramState::ProgramState(toolkit::Platform& platform)
    : app(platform),
      random(std::make_unique<toolkit::RandomSource>()),
      regionKit(app),
      rocketLayer(app),
      versionBox(app),
      menuHolder(app, versionBox),
      launchPad({app, regionKit, random, rocketLayer, rocketShown, trailSquares,
                 [this](toolkit::Form& owner) { menuHolder.PopupMenuAtPointer(owner); }}) {
  // The system closing any window of the program, the launch pad above all, ends the
  // program as the exit command does: no invisible process is left behind.
  app.SetCloseRequestHandler([this] { ui::OrderlyExit(menuHolder); });
  // The pad follows the work area: a new screen, monitor, panel or scale moves it to
  // where a start on that screen would put it.
  app.SetScreenChangeHandler([this] {
    if (launchPad.IsLoaded()) launchPad.FollowScreen();
  });
}

ProgramState::~ProgramState() = default;

}  // namespace program
