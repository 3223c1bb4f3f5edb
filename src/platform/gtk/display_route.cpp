/*
 * Finds out over a short connection of its own what the Wayland compositor offers, and words the
 * message for a failed start by asking again. The registry listener sets a flag on
 * FindWaylandSession's stack, and the connection is closed before the answer is returned.
 */
#include "platform/gtk/display_route.h"

#include <glib.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstring>

#include "platform/user_text_marker.h"

namespace gtk_backend {

namespace {

void OnGlobal(void* found, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
  if (std::strcmp(interface, "zwlr_layer_shell_v1") == 0) *static_cast<bool*>(found) = true;
}

// libwayland needs a function for each event of a listener, even one that is ignored.
void OnGlobalRemoved(void*, wl_registry*, std::uint32_t) {}

}  // namespace

WaylandSession FindWaylandSession() {
  const char* name = g_getenv("WAYLAND_DISPLAY");
  // An empty variable counts as unset.
  if (!name || !*name) return WaylandSession::kNone;
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return WaylandSession::kNone;
  bool found = false;
  static const wl_registry_listener listener{OnGlobal, OnGlobalRemoved};
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &listener, &found);
  // The globals arrive as events, dispatched while this waits for the compositor's reply; before
  // it, found would still be false.
  wl_display_roundtrip(display);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return found ? WaylandSession::kWithLayerShell : WaylandSession::kWithoutLayerShell;
}

// Without the layer shell the program reaches a Wayland compositor only through Xwayland.
std::string NoDisplayReason() {
  // The other two answers share the general message below.
  if (FindWaylandSession() == WaylandSession::kWithoutLayerShell) {
    return platform::UserText(
        "glimmerfall: this Wayland compositor offers neither the layer shell nor Xwayland, "
        "and Glimmerfall needs one of them\n");
  }
  return platform::UserText(
      "glimmerfall: cannot open an X display or a Wayland session (is DISPLAY or "
      "WAYLAND_DISPLAY set?)\n");
}

}  // namespace gtk_backend
