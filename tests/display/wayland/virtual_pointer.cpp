// Presses for real on a wlroots compositor: a virtual pointer device moves the seat's
// cursor and clicks, which the compositor routes like any mouse. With no input devices
// the compositor's own cursor commands move nothing, and XTest on Xwayland reaches only
// X clients, so this is how a test presses a native Wayland window.
//
//   virtual_pointer WIDTH HEIGHT X Y [left|right]    presses and releases at X,Y of a
//                                                    WIDTH x HEIGHT output layout
//   virtual_pointer WIDTH HEIGHT X Y none            only moves there
//   virtual_pointer WIDTH HEIGHT                     holds a pointer device until killed
//
// A client learns of a pointer only when the seat gains one, a little after the device
// appears; a device held from the start lets every later press reach clients at once.
#include <linux/input-event-codes.h>
#include <time.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

struct Globals {
  wl_seat* seat = nullptr;
  zwlr_virtual_pointer_manager_v1* pointers = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t) {
  auto* globals = static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
    globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    globals->pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  }
}

void OnGlobalRemoved(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemoved};

bool ParseCount(const char* text, std::uint32_t* value) {
  char* end = nullptr;
  const unsigned long parsed = std::strtoul(text, &end, 10);
  if (end == text || *end != '\0' || parsed > 100000) return false;
  *value = static_cast<std::uint32_t>(parsed);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint32_t width = 0, height = 0, x = 0, y = 0;
  const std::string button = argc > 5 ? argv[5] : "left";
  const bool hold = argc == 3;
  if ((argc != 3 && argc != 5 && argc != 6) || !ParseCount(argv[1], &width) ||
      !ParseCount(argv[2], &height) ||
      (!hold && (!ParseCount(argv[3], &x) || !ParseCount(argv[4], &y))) || x >= width ||
      y >= height || (button != "left" && button != "right" && button != "none")) {
    std::fprintf(stderr, "usage: virtual_pointer WIDTH HEIGHT [X Y [left|right|none]]\n");
    return 2;
  }
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "virtual_pointer: no Wayland display\n");
    return 1;
  }
  Globals globals;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &globals);
  wl_display_roundtrip(display);
  if (globals.pointers == nullptr) {
    std::fprintf(stderr, "virtual_pointer: the compositor offers no virtual pointers\n");
    return 1;
  }
  zwlr_virtual_pointer_v1* pointer =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.pointers, globals.seat);
  if (hold) {
    while (wl_display_dispatch(display) >= 0) {
    }
    return 0;
  }
  const std::uint32_t code = button == "left" ? BTN_LEFT : BTN_RIGHT;
  // Real times: a menu takes a release less than half a second after it opened for the
  // end of the press that opened it.
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::uint32_t time = static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
  zwlr_virtual_pointer_v1_motion_absolute(pointer, time, x, y, width, height);
  zwlr_virtual_pointer_v1_frame(pointer);
  // The compositor picks the surface under the cursor on motion: let it settle first.
  wl_display_roundtrip(display);
  if (button != "none") {
    zwlr_virtual_pointer_v1_button(pointer, ++time, code, WL_POINTER_BUTTON_STATE_PRESSED);
    zwlr_virtual_pointer_v1_frame(pointer);
    zwlr_virtual_pointer_v1_button(pointer, ++time, code, WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(pointer);
    wl_display_roundtrip(display);
  }
  zwlr_virtual_pointer_v1_destroy(pointer);
  zwlr_virtual_pointer_manager_v1_destroy(globals.pointers);
  if (globals.seat != nullptr) wl_seat_destroy(globals.seat);
  wl_registry_destroy(registry);
  const bool failed = wl_display_roundtrip(display) < 0;
  wl_display_disconnect(display);
  return failed ? 1 : 0;
}
