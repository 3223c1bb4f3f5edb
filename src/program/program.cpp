#include "program/program.h"

#include "program/program_state.h"

namespace program {

Program::Program(toolkit::Platform& platform)
    : state_(std::make_unique<ProgramState>(platform)) {}

Program::~Program() = default;

void Program::Start() {
  state_->launchPad.Load();
  state_->launchPad.Show();
}

}  // namespace program
