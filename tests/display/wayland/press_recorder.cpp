// A native Wayland window for tests: it fills its output with one colour and writes
// "press X Y BUTTON" to standard output for every press it receives, so a test can tell
// whether a press went through the windows above it. Over it the pointer is invisible, so
// screenshots show no cursor once the pointer rests on it.
//
//   press_recorder RRGGBB [fullscreen]
//
// Fullscreen, it covers the whole output on a desktop that places windows itself (GNOME).
#include <gtk/gtk.h>

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "test_client.h"

namespace {

gboolean OnPress(GtkWidget*, GdkEventButton* event, gpointer) {
  if (event->type != GDK_BUTTON_PRESS) return FALSE;
  std::printf("press %d %d %u\n", static_cast<int>(event->x_root), static_cast<int>(event->y_root),
              event->button);
  std::fflush(stdout);
  return TRUE;
}

gboolean OnMapped(GtkWidget* window, GdkEvent*, gpointer) {
  GdkCursor* none = gdk_cursor_new_from_name(gtk_widget_get_display(window), "none");
  gdk_window_set_cursor(gtk_widget_get_window(window), none);
  g_object_unref(none);
  test_client::SayMapped();
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  gdk_set_allowed_backends("wayland");
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "press_recorder: no Wayland display\n");
    return 1;
  }
  std::uint32_t colour = 0;
  const bool fullscreen = argc == 3 && std::string_view(argv[2]) == "fullscreen";
  if ((argc != 2 && !fullscreen) || !test_client::ParseColour(argv[1], &colour)) {
    std::fprintf(stderr, "usage: press_recorder RRGGBB [fullscreen]\n");
    return 2;
  }

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "press_recorder");
  test_client::PaintIn(window, colour);
  gtk_widget_add_events(window, GDK_BUTTON_PRESS_MASK);
  g_signal_connect(window, "button-press-event", G_CALLBACK(OnPress), nullptr);
  g_signal_connect(window, "map-event", G_CALLBACK(OnMapped), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  if (fullscreen) gtk_window_fullscreen(GTK_WINDOW(window));
  gtk_widget_show(window);
  gtk_main();
  return 0;
}
