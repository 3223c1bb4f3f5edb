#include "platform/gtk/gtk_native_window.h"

#include <algorithm>
#include <vector>

#include "platform/gtk/gdk_buttons.h"
#include "platform/gtk/window_shape.h"
#include "platform/gtk/x_background.h"

namespace gtk_backend {

namespace {

void SetSourceColour(cairo_t* cr, gdi::COLORREF colour) {
  cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                       ((colour >> 16) & 0xFF) / 255.0);
}

}  // namespace

NativeWindow::NativeWindow(platform::WindowListener* listener)
    : listener_(listener), widget_(gtk_window_new(GTK_WINDOW_POPUP)) {
  gtk_widget_set_app_paintable(widget_, TRUE);
  gtk_widget_add_events(widget_, GDK_BUTTON_PRESS_MASK);
  g_signal_connect(widget_, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(widget_, "button-press-event", G_CALLBACK(OnButtonPress), this);
  gtk_window_resize(Window(), width_, height_);
  // Realized now, so the window has its X window for shapes before it is first shown.
  gtk_widget_realize(widget_);
}

NativeWindow::~NativeWindow() { gtk_widget_destroy(widget_); }

void NativeWindow::SetName(const std::string& name) {
  gtk_window_set_title(Window(), name.c_str());
}

void NativeWindow::SetBounds(int x, int y, int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  gtk_window_move(Window(), x, y);
  gtk_window_resize(Window(), width_, height_);
  // GTK would apply it only when the window is next shown; X should know it now.
  if (!gtk_widget_get_mapped(widget_)) {
    gdk_window_move_resize(gtk_widget_get_window(widget_), x, y, width_, height_);
  }
}

void NativeWindow::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (visible) {
    // Mapping alone keeps the old stacking place; a newly shown window goes on top.
    gdk_window_raise(gtk_widget_get_window(widget_));
    gtk_widget_show(widget_);
    UpdateServerBackground();
  } else {
    gtk_widget_hide(widget_);
  }
}

void NativeWindow::SetBackground(gdi::COLORREF colour) {
  if (colour == background_) return;
  background_ = colour;
  UpdateServerBackground();
  QueueVisibleRedraw();
}

void NativeWindow::SetBackBuffer(gdi::HDC surface) {
  backBuffer_ = surface;
  UpdateServerBackground();
  QueueVisibleRedraw();
}

// A window of one colour is filled by the server the moment its shape grows; one with a
// back buffer keeps what was there until it is painted, rather than flash that colour.
void NativeWindow::UpdateServerBackground() {
  SetServerBackground(gtk_widget_get_window(widget_),
                      backBuffer_ == gdi::kNoDC ? std::optional(background_) : std::nullopt);
}

void NativeWindow::Invalidate() { QueueVisibleRedraw(); }

void NativeWindow::ApplyRegion(bool redraw) {
  ApplyWindowShape(gtk_widget_get_window(widget_), Region());
  // A window of one colour needs nothing: the server fills what its new shape uncovers.
  if (redraw && backBuffer_ != gdi::kNoDC) QueueVisibleRedraw();
}

// Only the shape is ever seen, so only the shape is painted: a full-screen window with a
// few small sparks must not cost a full-screen buffer per frame.
void NativeWindow::QueueVisibleRedraw() {
  const pixman_region32_t* region = Region();
  if (!region) {
    gtk_widget_queue_draw(widget_);
    return;
  }
  std::vector<cairo_rectangle_int_t> rectangles;
  for (const pixman_box32_t& box : gdi_pixman::Boxes(*region))
    rectangles.push_back({box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1});
  cairo_region_t* visible =
      cairo_region_create_rectangles(rectangles.data(), static_cast<int>(rectangles.size()));
  gtk_widget_queue_draw_region(widget_, visible);
  cairo_region_destroy(visible);
}

gboolean NativeWindow::OnDraw(GtkWidget*, cairo_t* cr, gpointer self) {
  static_cast<NativeWindow*>(self)->Paint(cr);
  return TRUE;
}

void NativeWindow::Paint(cairo_t* cr) {
  int width = 0;
  int height = 0;
  const std::uint32_t* pixels =
      backBuffer_ == gdi::kNoDC ? nullptr : gdi::SurfacePixels(backBuffer_, &width, &height);
  // Only what the shape lets through is ever seen.
  if (const pixman_region32_t* region = Region()) {
    for (const pixman_box32_t& box : gdi_pixman::Boxes(*region))
      cairo_rectangle(cr, box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1);
    cairo_clip(cr);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  if (!pixels || width < width_ || height < height_) {
    SetSourceColour(cr, background_);
    cairo_paint(cr);
  }
  if (!pixels) return;
  // The surface's rows are 0x00RRGGBB without padding, which is cairo's RGB24; cairo only
  // reads from a source.
  cairo_surface_t* image = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels)), CAIRO_FORMAT_RGB24,
      width, height, width * 4);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  cairo_surface_destroy(image);
}

gboolean NativeWindow::OnButtonPress(GtkWidget*, GdkEventButton* event, gpointer self) {
  // A double click still arrives as a second plain press; its extra event is not one.
  if (event->type != GDK_BUTTON_PRESS) return TRUE;
  const int button = PlatformButton(event->button);
  if (button == 0) return TRUE;
  static_cast<NativeWindow*>(self)->listener_->OnMousePress(button, static_cast<int>(event->x),
                                                            static_cast<int>(event->y));
  return TRUE;
}

}  // namespace gtk_backend
