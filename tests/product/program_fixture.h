// A fresh program on a fresh headless desktop: the desktop's live-object counts are the
// program's alone.
#pragma once

#include <gtest/gtest.h>

#include "program/program.h"
#include "program/program_state.h"
#include "platform/gdi.h"
#include "platform/headless/headless_desktop.h"

namespace testing_support {

class ProgramTest : public ::testing::Test {
 protected:
  explicit ProgramTest(headless::DesktopSettings settings = {})
      : desktop(settings), program(desktop) {}

  program::ProgramState& State() { return program.State(); }
  app::LaunchPad& Pad() { return State().launchPad; }

  // The window the desktop knows for a form.
  headless::WindowInfo WindowOf(toolkit::Form& form) {
    auto info = desktop.Window(form.hwnd());
    EXPECT_TRUE(info.has_value()) << form.Name();
    return info.value_or(headless::WindowInfo{});
  }

  headless::HeadlessDesktop desktop;
  program::Program program;
};

}  // namespace testing_support
