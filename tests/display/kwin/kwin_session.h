// A private KWin for a test: kwin_wayland on a virtual output with Xwayland.
#pragma once

#include "xwayland_session.h"

namespace display_probe {

class KwinSession : public XwaylandSession {
 public:
  // Starts KWin with an output of that size and waits until its Xwayland lets this process
  // connect. Throws std::runtime_error when it cannot.
  KwinSession(int width, int height);
};

}  // namespace display_probe
