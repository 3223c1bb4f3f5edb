/*
 * Puts up a one-colour window through a borrowed XClient and gathers its button presses. The
 * client must outlive the window, whose destructor still uses it. Presses accumulate in the
 * object, so later calls return earlier ones too.
 */
#include "witness_window.h"

#include <X11/Xlib.h>

namespace display_probe {

WitnessWindow::WitnessWindow(XClient& client, int x, int y, int width, int height,
                             std::uint32_t colour)
    : client_(client) {
  ::Display* display = client_.Raw();
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  // On a 24-bit TrueColor screen the pixel value is the colour itself.
  attributes.background_pixel = colour;
  attributes.event_mask = ButtonPressMask;
  window_ =
      XCreateWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                    static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                    CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
  XMapRaised(display, window_);
  client_.Sync();
}

WitnessWindow::~WitnessWindow() {
  XDestroyWindow(client_.Raw(), window_);
  client_.Sync();
}

std::vector<WitnessPress> WitnessWindow::Presses() {
  ::Display* display = client_.Raw();
  // The round trip brings in presses the server has already handled; the non-blocking loop below
  // then drains them from Xlib's queue.
  client_.Sync();
  XEvent event;
  while (XCheckWindowEvent(display, window_, ButtonPressMask, &event)) {
    presses_.push_back({event.xbutton.x, event.xbutton.y, static_cast<int>(event.xbutton.button)});
  }
  return presses_;
}

}  // namespace display_probe
