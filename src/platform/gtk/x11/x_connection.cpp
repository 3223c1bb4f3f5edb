#include "platform/gtk/x11/x_connection.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/gtk/common/user_language.h"
#include "platform/user_text_marker.h"

namespace gtk_backend {

namespace {

// Made while the connection stands: nothing is looked up once it has gone.
std::string& LostConnectionLine() {
  static std::string line;
  return line;
}

// Xlib gives up on a connection error; without this the process would print several
// lines, or sit in a loop that can never be served again.
int OnConnectionLost(Display*) {
  std::fputs(LostConnectionLine().c_str(), stderr);
  std::fflush(stderr);
  _exit(1);
}

}  // namespace

std::optional<DesktopScale> ConnectToX(int* argc, char*** argv) {
  // On a Wayland compositor without the layer shell this is Xwayland: window shapes and
  // exact placement need X.
  gdk_set_allowed_backends("x11");
  if (!gtk_init_check(argc, argv)) return std::nullopt;
  GdkDisplay* display = gdk_display_get_default();
  if (!GDK_IS_X11_DISPLAY(display)) return std::nullopt;
  const DesktopScale scale = MeasureDesktopScale(display);
  if (scale.refused > 0) {
    std::fprintf(stderr, "%s: the desktop's scale of %g leaves too small a screen; drawing at %g\n",
                 g_get_prgname(), scale.refused, scale.pixels.Factor());
  }
  gdk_screen_set_resolution(gdk_display_get_default_screen(display), 96 * scale.text);
  LostConnectionLine() =
      std::string(g_get_prgname()) + ": " +
      UserLanguage::FromEnvironment().Text(
          platform::UserText("lost the connection to the X display")) +
      "\n";
  XSetIOErrorHandler(OnConnectionLost);
  return scale;
}

}  // namespace gtk_backend
