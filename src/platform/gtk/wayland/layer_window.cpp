#include "platform/gtk/wayland/layer_window.h"

#include <gtk-layer-shell.h>

#include <algorithm>
#include <vector>

#include "platform/gtk/common/cairo_colour.h"
#include "platform/gtk/common/gdk_buttons.h"
#include "platform/gtk/wayland/compositor_writes.h"

namespace gtk_backend {

namespace {

// In client pixels, the region's bounding box cut to a width x height window; a window with
// no region covers its whole rectangle.
platform::Box BoxOf(const pixman_region32_t* region, int width, int height) {
  if (!region) return {0, 0, width, height};
  const pixman_box32_t* extents = pixman_region32_extents(const_cast<pixman_region32_t*>(region));
  const platform::Box box{std::max(extents->x1, 0), std::max(extents->y1, 0),
                          std::min(extents->x2, width), std::min(extents->y2, height)};
  return box.Empty() ? platform::Box{} : box;
}

void AddBoxes(cairo_t* cr, const pixman_region32_t& region) {
  for (const pixman_box32_t& box : gdi_pixman::Boxes(region)) {
    cairo_rectangle(cr, box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1);
  }
}

}  // namespace

LayerWindow::LayerWindow(platform::WindowListener* listener, GdkMonitor* monitor,
                         std::shared_ptr<ShownCount> shown)
    : listener_(listener), shownCount_(std::move(shown)), widget_(gtk_window_new(GTK_WINDOW_TOPLEVEL)) {
  GtkWindow* window = OwnSurfaceWindow();
  gtk_window_set_decorated(window, FALSE);
  gtk_layer_init_for_window(window);
  gtk_layer_set_namespace(window, "glimmerfall");
  if (monitor) gtk_layer_set_monitor(window, monitor);
  // Placed by margins from the top-left corner of what the panels leave, the toolkit's
  // screen (see LayerWorkArea).
  gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_LEFT, TRUE);
  gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_TOP, TRUE);
  gtk_layer_set_exclusive_zone(window, 0);
  // Sparks and the pad never take the keyboard from the program being typed in.
  gtk_layer_set_keyboard_mode(window, GTK_LAYER_SHELL_KEYBOARD_MODE_NONE);

  GdkScreen* screen = gtk_widget_get_screen(widget_);
  if (GdkVisual* rgba = gdk_screen_get_rgba_visual(screen)) gtk_widget_set_visual(widget_, rgba);
  gtk_widget_set_app_paintable(widget_, TRUE);
  gtk_widget_add_events(widget_, GDK_BUTTON_PRESS_MASK);
  g_signal_connect(widget_, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(widget_, "button-press-event", G_CALLBACK(OnButtonPress), this);
  gtk_widget_realize(widget_);
  WriteAllAfterEachPaint(gtk_widget_get_window(widget_));
  Place();
}

LayerWindow::~LayerWindow() {
  SetVisible(false);
  gtk_widget_destroy(widget_);
}

// Layer surfaces carry no title; the name helps only a debugger.
void LayerWindow::SetName(const std::string& name) { gtk_window_set_title(OwnSurfaceWindow(), name.c_str()); }

void LayerWindow::SetBounds(int x, int y, int width, int height) {
  x_ = x;
  y_ = y;
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  Place();
}

void LayerWindow::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // A surface mapped anew starts without the input region sent for the one before.
  inputSent_.reset();
  // A compositor may put each surface it maps at the bottom of its layer, as sway does,
  // and the layer shell cannot restack surfaces within a layer. The window shown onto an
  // empty screen, the launch pad in the program, goes on the layer below the others: what
  // is shown while it is, flies above it.
  if (visible) {
    gtk_layer_set_layer(OwnSurfaceWindow(), shownCount_->windows == 0
                                                ? GTK_LAYER_SHELL_LAYER_TOP
                                                : GTK_LAYER_SHELL_LAYER_OVERLAY);
    ++shownCount_->windows;
    gtk_widget_show(widget_);
  } else {
    --shownCount_->windows;
    gtk_widget_hide(widget_);
  }
}

void LayerWindow::SetBackground(gdi::COLORREF colour) {
  if (colour == background_) return;
  background_ = colour;
  gtk_widget_queue_draw(widget_);
}

void LayerWindow::SetBackBuffer(gdi::HDC surface) {
  backBuffer_ = surface;
  gtk_widget_queue_draw(widget_);
}

void LayerWindow::Invalidate() { gtk_widget_queue_draw(widget_); }

void LayerWindow::ApplyRegion() {
  // The compositor keeps the last picture: what the new shape leaves must be repainted
  // transparent, so the surface is painted whole.
  Place();
  gtk_widget_queue_draw(widget_);
}

void LayerWindow::Place() {
  const platform::Box box = BoxOf(Region(), width_, height_);
  // Nothing shown: one transparent pixel that takes no press. On screen the surface keeps a
  // margin around the box: each new size or place of a layer surface has the compositor
  // arrange its layers again and configure every layer surface of the output.
  if (box.Empty()) {
    shown_ = {0, 0, 1, 1};
  } else if (!visible_) {
    shown_ = box;
  } else {
    shown_ = platform::KeptWithMargin(shown_, box, {0, 0, width_, height_}, platform::kShapeMargin);
  }
  GtkWindow* window = OwnSurfaceWindow();
  const int width = shown_.right - shown_.left;
  const int height = shown_.bottom - shown_.top;
  gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_LEFT, x_ + shown_.left);
  gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_TOP, y_ + shown_.top);
  gtk_widget_set_size_request(widget_, width, height);
  gtk_window_resize(window, width, height);
  ApplyInputRegion();
}

// Sent only when it changed: GDK sends the whole region with each call.
void LayerWindow::ApplyInputRegion() {
  GdkWindow* window = gtk_widget_get_window(widget_);
  const pixman_region32_t* region = Region();
  if (!window) return;
  std::vector<cairo_rectangle_int_t> rectangles;
  if (region) {
    for (const pixman_box32_t& box : gdi_pixman::Boxes(*region)) {
      rectangles.push_back(
          {box.x1 - shown_.left, box.y1 - shown_.top, box.x2 - box.x1, box.y2 - box.y1});
    }
  }
  const InputShape shape{region != nullptr, std::move(rectangles)};
  if (inputSent_ == shape) return;
  inputSent_ = shape;
  if (!shape.shaped) {
    gdk_window_input_shape_combine_region(window, nullptr, 0, 0);
    return;
  }
  cairo_region_t* input = cairo_region_create_rectangles(
      shape.rectangles.data(), static_cast<int>(shape.rectangles.size()));
  gdk_window_input_shape_combine_region(window, input, 0, 0);
  cairo_region_destroy(input);
}

gboolean LayerWindow::OnDraw(GtkWidget*, cairo_t* cr, gpointer self) {
  static_cast<LayerWindow*>(self)->Paint(cr);
  return TRUE;
}

void LayerWindow::Paint(cairo_t* cr) {
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, 0, 0, 0, 0);
  cairo_paint(cr);
  // Client coordinates from here on.
  cairo_translate(cr, -shown_.left, -shown_.top);
  if (const pixman_region32_t* region = Region()) {
    AddBoxes(cr, *region);
    cairo_clip(cr);
  }
  int width = 0;
  int height = 0;
  const std::uint32_t* pixels =
      backBuffer_ == gdi::kNoDC ? nullptr : gdi::SurfacePixels(backBuffer_, &width, &height);
  if (!pixels || width < width_ || height < height_) {
    SetSourceColorref(cr, background_);
    cairo_paint(cr);
  }
  if (!pixels) return;
  // The surface's rows are 0x00RRGGBB without padding, which is cairo's RGB24; cairo only
  // reads from a source.
  cairo_surface_t* image = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels)), CAIRO_FORMAT_RGB24,
      width, height, width * 4);
  cairo_set_source_surface(cr, image, 0, 0);
  // On a scaled output each pixel becomes a sharp block, not a blur.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  cairo_surface_destroy(image);
}

gboolean LayerWindow::OnButtonPress(GtkWidget*, GdkEventButton* event, gpointer self) {
  // A double click still arrives as a second plain press; its extra event is not one.
  if (event->type != GDK_BUTTON_PRESS) return TRUE;
  const int button = PlatformButton(event->button);
  if (button == 0) return TRUE;
  auto* window = static_cast<LayerWindow*>(self);
  window->listener_->OnMousePress(button, static_cast<int>(event->x) + window->shown_.left,
                                 static_cast<int>(event->y) + window->shown_.top);
  return TRUE;
}

}  // namespace gtk_backend
