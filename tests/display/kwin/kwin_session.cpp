#include "kwin_session.h"

#include <string>

namespace display_probe {

KwinSession::KwinSession(int width, int height) : XwaylandSession("kwin-session") {
  // The installed KWin carries a file capability, which an unprivileged user may not run
  // it with: a plain copy has none. Once Xwayland is up KWin starts the ready script.
  const std::string kwin = User().Install("/usr/bin/kwin_wayland");
  Run(kwin + " --virtual --xwayland --no-lockscreen --no-global-shortcuts --socket wayland-kwin"
             " --width " + std::to_string(width) + " --height " + std::to_string(height) +
             " \"sh " + ReadyScript() + "\"",
      "kwin_wayland");
}

}  // namespace display_probe
