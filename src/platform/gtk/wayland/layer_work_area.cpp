/*
 * Maps an invisible layer surface and takes the size GTK allocates to it as the work area. The
 * constructor only shows the widget; the size arrives through OnSizeAllocate once events are
 * processed, in WaitForSize or the main loop, so onChange_ can already run inside WaitForSize.
 */
#include "platform/gtk/wayland/layer_work_area.h"

#include <gtk-layer-shell.h>

#include <initializer_list>

namespace gtk_backend {

LayerWorkArea::LayerWorkArea(GdkMonitor* monitor, std::function<void()> onChange)
    : widget_(gtk_window_new(GTK_WINDOW_TOPLEVEL)), onChange_(std::move(onChange)) {
  GtkWindow* window = GTK_WINDOW(widget_);
  gtk_window_set_decorated(window, FALSE);
  // So that any larger size is the compositor's.
  gtk_window_set_default_size(window, 1, 1);
  gtk_layer_init_for_window(window);
  gtk_layer_set_namespace(window, "glimmerfall-work-area");
  gtk_layer_set_layer(window, GTK_LAYER_SHELL_LAYER_BACKGROUND);
  if (monitor) gtk_layer_set_monitor(window, monitor);
  for (const GtkLayerShellEdge edge : {GTK_LAYER_SHELL_EDGE_LEFT, GTK_LAYER_SHELL_EDGE_RIGHT,
                                       GTK_LAYER_SHELL_EDGE_TOP, GTK_LAYER_SHELL_EDGE_BOTTOM}) {
    gtk_layer_set_anchor(window, edge, TRUE);
  }
  // Zero reserves no space yet respects the panels' zones; -1 would stretch the surface under
  // them.
  gtk_layer_set_exclusive_zone(window, 0);
  gtk_layer_set_keyboard_mode(window, GTK_LAYER_SHELL_KEYBOARD_MODE_NONE);
  if (GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(widget_))) {
    gtk_widget_set_visual(widget_, rgba);
  }
  gtk_widget_set_app_paintable(widget_, TRUE);
  // Connected before the show below, which realizes the widget.
  g_signal_connect(widget_, "realize", G_CALLBACK(OnRealize), this);
  g_signal_connect(widget_, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(widget_, "size-allocate", G_CALLBACK(OnSizeAllocate), this);
  gtk_widget_show(widget_);
}

LayerWorkArea::~LayerWorkArea() {
  g_signal_handlers_disconnect_by_data(widget_, this);
  gtk_widget_destroy(widget_);
}

void LayerWorkArea::WaitForSize() {
  const gint64 end = g_get_monotonic_time() + 2 * G_USEC_PER_SEC;
  while (!size_ && g_get_monotonic_time() < end) {
    // The round trip delivers the queued requests and reads the replies that the inner loop then
    // handles.
    gdk_display_sync(gtk_widget_get_display(widget_));
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  }
}

std::optional<AreaSize> LayerWorkArea::Size() const { return size_; }

// Before the compositor's first configure GTK allocates the window's own 1 x 1.
void LayerWorkArea::OnSizeAllocate(GtkWidget* widget, GdkRectangle* allocation, gpointer self) {
  auto& area = *static_cast<LayerWorkArea*>(self);
  if (!gtk_widget_get_mapped(widget) || allocation->width <= 1 || allocation->height <= 1) return;
  // With 1920 x 1040 stored, another 1920 x 1040 stops here; 1920 x 1080 goes on.
  if (area.size_ && area.size_->width == allocation->width &&
      area.size_->height == allocation->height) {
    return;
  }
  // Stored first, so that Size gives the new value inside the callback.
  area.size_ = AreaSize{allocation->width, allocation->height};
  area.onChange_();
}

gboolean LayerWorkArea::OnDraw(GtkWidget*, cairo_t* cr, gpointer) {
  // With the default operator, painting a transparent colour would change nothing.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, 0, 0, 0, 0);
  cairo_paint(cr);
  return TRUE;
}

// Presses go through it to the desktop below.
void LayerWorkArea::OnRealize(GtkWidget* widget, gpointer) {
  // An empty region takes no input; a null one would make the whole surface take it again.
  cairo_region_t* none = cairo_region_create();
  gdk_window_input_shape_combine_region(gtk_widget_get_window(widget), none, 0, 0);
  cairo_region_destroy(none);
}

}  // namespace gtk_backend
