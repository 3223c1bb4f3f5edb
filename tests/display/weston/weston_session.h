// A private Weston for a test: the headless backend with Xwayland.
#pragma once

#include "xwayland_session.h"

namespace display_probe {

class WestonSession : public XwaylandSession {
 public:
  // Starts Weston with an output of that size and waits until its Xwayland lets this
  // process connect. Throws std::runtime_error when it cannot.
  WestonSession(int width, int height);
};

}  // namespace display_probe
