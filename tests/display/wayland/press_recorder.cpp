// A native Wayland window for tests: it fills its output with one colour and writes
// "press X Y BUTTON" to standard output for every press it receives, so a test can tell
// whether a press went through the windows above it. Over it the pointer is invisible, so
// screenshots show no cursor once the pointer rests on it.
//
//   press_recorder RRGGBB
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

namespace {

double red = 0, green = 0, blue = 0;

gboolean OnDraw(GtkWidget*, cairo_t* cairo, gpointer) {
  cairo_set_source_rgb(cairo, red, green, blue);
  cairo_paint(cairo);
  return TRUE;
}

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
  std::printf("mapped\n");
  std::fflush(stdout);
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  gdk_set_allowed_backends("wayland");
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "press_recorder: no Wayland display\n");
    return 1;
  }
  char* end = nullptr;
  const unsigned long colour = argc == 2 ? std::strtoul(argv[1], &end, 16) : 0;
  if (argc != 2 || end == argv[1] || *end != '\0' || colour > 0xFFFFFF) {
    std::fprintf(stderr, "usage: press_recorder RRGGBB\n");
    return 2;
  }
  red = ((colour >> 16) & 0xFF) / 255.0;
  green = ((colour >> 8) & 0xFF) / 255.0;
  blue = (colour & 0xFF) / 255.0;

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "press_recorder");
  gtk_widget_set_app_paintable(window, TRUE);
  gtk_widget_add_events(window, GDK_BUTTON_PRESS_MASK);
  g_signal_connect(window, "draw", G_CALLBACK(OnDraw), nullptr);
  g_signal_connect(window, "button-press-event", G_CALLBACK(OnPress), nullptr);
  g_signal_connect(window, "map-event", G_CALLBACK(OnMapped), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show(window);
  gtk_main();
  return 0;
}
