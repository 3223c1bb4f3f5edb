// A panel for tests: a bar along the bottom of the output that reserves its height, as a
// desktop's taskbar does, drawn in one colour; prints "mapped" once it is on screen.
//
//   bottom_panel HEIGHT RRGGBB
#include <gtk-layer-shell.h>
#include <gtk/gtk.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "test_client.h"

namespace {

gboolean OnMapped(GtkWidget*, GdkEvent*, gpointer) {
  test_client::SayMapped();
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  gdk_set_allowed_backends("wayland");
  if (!gtk_init_check(&argc, &argv) || !gtk_layer_is_supported()) {
    std::fprintf(stderr, "bottom_panel: no Wayland display with a layer shell\n");
    return 1;
  }
  char* end = nullptr;
  const long height = argc == 3 ? std::strtol(argv[1], &end, 10) : 0;
  std::uint32_t colour = 0;
  if (argc != 3 || *end != '\0' || height < 1 || height > 1000 ||
      !test_client::ParseColour(argv[2], &colour)) {
    std::fprintf(stderr, "usage: bottom_panel HEIGHT RRGGBB\n");
    return 2;
  }

  GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* window = GTK_WINDOW(widget);
  gtk_layer_init_for_window(window);
  gtk_layer_set_layer(window, GTK_LAYER_SHELL_LAYER_TOP);
  for (const GtkLayerShellEdge edge :
       {GTK_LAYER_SHELL_EDGE_LEFT, GTK_LAYER_SHELL_EDGE_RIGHT, GTK_LAYER_SHELL_EDGE_BOTTOM}) {
    gtk_layer_set_anchor(window, edge, TRUE);
  }
  gtk_layer_set_exclusive_zone(window, static_cast<int>(height));
  gtk_widget_set_size_request(widget, 1, static_cast<int>(height));
  test_client::PaintIn(widget, colour);
  g_signal_connect(widget, "map-event", G_CALLBACK(OnMapped), nullptr);
  gtk_widget_show(widget);
  gtk_main();
  return 0;
}
