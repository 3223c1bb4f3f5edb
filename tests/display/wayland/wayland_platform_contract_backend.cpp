// The platform contract's backend on GTK over a Wayland layer shell: the process's one
// GtkPlatform on a headless sway of its own, seen through grim screenshots and pressed
// through the virtual pointer. The desktop is a native Wayland window of the test's own
// that fills the output and records its presses.
#include "gtk_loop_backend.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "sway_session.h"
#include "wait.h"

namespace platform_contract {
namespace {

// The session and the platform serve every test of the process.
struct Session {
  Session() {
    desktop = sway.Start(PRESS_RECORDER_PATH, {"406080"});
    if (!display_probe::WaitUntil(
            [&] { return desktop->Output().find("mapped\n") != std::string::npos; },
            std::chrono::seconds(10))) {
      throw std::runtime_error("the desktop window did not map: " + desktop->Output());
    }
    for (const std::string& variable : sway.ClientEnvironment()) {
      const std::size_t equals = variable.find('=');
      if (equals == std::string::npos) {
        unsetenv(variable.c_str());
      } else {
        setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
      }
    }
    platform = OpenGtkPlatform();
  }

  display_probe::SwaySession sway{640, 480, VIRTUAL_POINTER_PATH};
  std::unique_ptr<display_probe::Process> desktop;
  std::unique_ptr<gtk_backend::GtkPlatform> platform;
};

Session& TheSession() {
  static Session session;
  return session;
}

class LayerShellBackend : public GtkLoopBackend {
 public:
  LayerShellBackend() : GtkLoopBackend(TheSession().platform.get()), session_(TheSession()) {}

  void Press(int x, int y) override {
    Settle();
    session_.sway.Press(x, y);
  }
  // The session has no keyboard.
  void PressKey(const std::string&) override {}
  int DesktopPresses() override {
    std::istringstream lines(session_.desktop->Output());
    int presses = 0;
    for (std::string line; std::getline(lines, line);) presses += line.starts_with("press ");
    return presses;
  }
  std::string DifferenceIn(const std::string& testCase) override {
    if (testCase.starts_with("ModalLoopContract.")) return "The test's sway has no keyboard.";
    if (testCase.starts_with("StackingContract.")) {
      return "On sway's layer shell a window shown later shows and takes presses below those "
             "shown before it on its layer, and the protocol has no request that restacks the "
             "surfaces of one layer: only the window shown onto an empty screen goes below.";
    }
    return {};
  }

 private:
  std::uint32_t ReadPixel(int x, int y) override { return session_.sway.Screenshot().At(x, y); }

  Session& session_;
};

}  // namespace

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<LayerShellBackend>(); }

}  // namespace platform_contract
