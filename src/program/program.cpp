#include "program/program.h"

#include "program/program_state.h"
#include "toolkit/errors.h"

namespace program {

Program::Program(toolkit::Platform& platform)
    : state_(std::make_unique<ProgramState>(platform)) {}

Program::~Program() = default;

void Program::Start() {
  // Start-up traps nothing: an error here is reported and ends the program, as one in any
  // later event handling does.
  toolkit::RunEventHandler(state_->app, [this] {
    state_->launchPad.Load();
    state_->launchPad.Show();
  });
}

}  // namespace program
