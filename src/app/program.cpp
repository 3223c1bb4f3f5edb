/*
 * Owns the program's state and starts it by loading form1 before showing it.
 */
#include "app/program.h"

#include "app/program_state.h"

namespace app {

Program::Program(platform::Platform& platform)
    : state_(std::make_unique<ProgramState>(platform)) {}

Program::~Program() = default;

void Program::Start() {
  state_->form1.Load();
  state_->form1.Show();
}

}  // namespace app
