#include "weston_session.h"

#include <fstream>
#include <string>

namespace display_probe {

WestonSession::WestonSession(int width, int height) : XwaylandSession("weston-session") {
  // Weston names its Xwayland's display only in its log and to what it starts: it
  // autolaunches the ready script.
  const std::string config = Directory() + "/weston.ini";
  std::ofstream(config) << "[core]\nidle-time=0\n[autolaunch]\npath=" << ReadyScript() << "\n";
  User().HandOver(config);
  Run("weston --backend=headless-backend.so --xwayland --socket=wayland-weston --width=" +
          std::to_string(width) + " --height=" + std::to_string(height) + " --config=" + config,
      "weston");
}

}  // namespace display_probe
