// What a window manager made of an X window: its _NET_WM_STATE, its WM_STATE, whether it
// shows, and presses it got.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "x_client.h"

namespace display_probe {

std::vector<std::string> NetWmStateOf(XClient& x, Window window);
bool Hidden(XClient& x, Window window);
// WithdrawnState when the window has none.
long WmState(XClient& x, Window window);
bool Viewable(XClient& x, Window window);
// Whether a press reached the window, selected for them, since the last look.
bool Pressed(XClient& x, Window window);

}  // namespace display_probe
