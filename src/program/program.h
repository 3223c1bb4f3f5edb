// The whole program: every form, the stored-shape tables, RocketShown and the random
// source. No mutable globals, so tests build a fresh program on a fresh desktop.
#pragma once

#include <memory>

#include "toolkit/app.h"

namespace program {

class ProgramState;

class Program {
 public:
  explicit Program(toolkit::Platform& platform);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Loads the launch pad (its Load handling runs) and shows it. An error no handler
  // trapped is reported with a message box and ends the program.
  void Start();

  ProgramState& State() { return *state_; }

 private:
  std::unique_ptr<ProgramState> state_;
};

}  // namespace program
