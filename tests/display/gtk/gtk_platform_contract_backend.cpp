// The platform contract's backend on GTK over X11: the process's one GtkPlatform on an Xvfb
// of its own, read back by the probe on a connection of its own: the pixels X shows, and
// presses and keys through XTest. The desktop is a witness window below the platform's.
#include "gtk_loop_backend.h"

#include <cstdlib>

#include "witness_window.h"
#include "x_client.h"
#include "xvfb.h"

namespace platform_contract {
namespace {

constexpr int kScreenWidth = 640, kScreenHeight = 480;

// The server and the platform serve every test of the process; made at the first test,
// so that listing the tests starts no server.
struct Session {
  Session() {
    setenv("DISPLAY", server.Name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("GDK_SCALE");
    setenv("NO_AT_BRIDGE", "1", 1);
    platform = OpenGtkPlatform();
  }

  display_probe::Xvfb server{kScreenWidth, kScreenHeight};
  display_probe::XClient x{server.Name()};
  std::unique_ptr<gtk_backend::GtkPlatform> platform;
};

Session& TheSession() {
  static Session session;
  return session;
}

class X11Backend : public GtkLoopBackend {
 public:
  X11Backend() : GtkLoopBackend(TheSession().platform.get()), x_(TheSession().x) {}

  void Press(int x, int y) override {
    Settle();
    x_.Click(x, y, 1);
  }
  void PressKey(const std::string& key) override { x_.PressKey(key); }
  int DesktopPresses() override { return static_cast<int>(desktop_.Presses().size()); }

 private:
  std::uint32_t ReadPixel(int x, int y) override { return x_.Grab(x, y, 1, 1).At(0, 0); }

  display_probe::XClient& x_;
  display_probe::WitnessWindow desktop_{x_, 0, 0, kScreenWidth, kScreenHeight, kDesktopRgb};
};

}  // namespace

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<X11Backend>(); }

}  // namespace platform_contract
