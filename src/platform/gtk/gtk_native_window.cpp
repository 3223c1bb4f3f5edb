#include "platform/gtk/gtk_native_window.h"

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cmath>

#include "platform/gtk/gdk_buttons.h"
#include "platform/gtk/pending_updates.h"
#include "platform/gtk/x_shape_rectangles.h"
#include "platform/gtk/x_window_setup.h"

namespace gtk_backend {

namespace {

// What takes the pointer (input shape) is the region. What is seen (bounding shape) is the
// region too on a server that draws windows itself; under a compositor it is the whole box,
// transparent around the region: X clips a window's own drawing by its bounding shape, so
// what lies outside could never be cleared, and a compositor that draws 32-bit windows by
// their rectangle (xcompmgr) would show it. No region gives the whole window back.
void SendShape(GdkWindow* window, const pixman_region32_t* region,
               const std::vector<XRectangle>& inside, bool composited) {
  Display* display = GDK_WINDOW_XDISPLAY(window);
  const ::Window xid = GDK_WINDOW_XID(window);
  if (!region) {
    XShapeCombineMask(display, xid, ShapeBounding, 0, 0, None, ShapeSet);
    XShapeCombineMask(display, xid, ShapeInput, 0, 0, None, ShapeSet);
    return;
  }
  // pixman keeps its rectangles in y-x bands, the order X can take without sorting.
  auto* rectangles = const_cast<XRectangle*>(inside.data());
  const int count = static_cast<int>(inside.size());
  if (composited) {
    XShapeCombineMask(display, xid, ShapeBounding, 0, 0, None, ShapeSet);
  } else {
    XShapeCombineRectangles(display, xid, ShapeBounding, 0, 0, rectangles, count, ShapeSet,
                            YXBanded);
  }
  XShapeCombineRectangles(display, xid, ShapeInput, 0, 0, rectangles, count, ShapeSet, YXBanded);
}

// Logical pixels kept around a box on a server without a compositor.
constexpr int kMargin = 32;

bool Covers(const WindowBox& outer, const WindowBox& inner) {
  return !outer.Empty() && inner.left >= outer.left && inner.top >= outer.top &&
         inner.right <= outer.right && inner.bottom <= outer.bottom;
}

long Area(const WindowBox& box) {
  return box.Empty() ? 0L : static_cast<long>(box.right - box.left) * (box.bottom - box.top);
}

}  // namespace

NativeWindow::NativeWindow(platform::WindowListener* listener, PendingUpdates& updates,
                           int scale)
    : listener_(listener),
      updates_(updates),
      scale_(scale),
      widget_(gtk_window_new(GTK_WINDOW_POPUP)) {
  // Transparent around the shape where a compositor blends windows. Without one the shapes
  // clip by themselves, and the X server would blend a 32-bit window into the screen on
  // every frame: measured, it then spends twice the CPU with 20 bursts.
  GdkScreen* screen = gtk_widget_get_screen(widget_);
  if (GdkVisual* argb = gdk_screen_get_rgba_visual(screen)) {
    if (gdk_screen_is_composited(screen)) gtk_widget_set_visual(widget_, argb);
  }
  gtk_widget_set_app_paintable(widget_, TRUE);
  // Painted straight through X; a buffer of GTK's own would be copied over it.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_widget_set_double_buffered(widget_, FALSE);
  G_GNUC_END_IGNORE_DEPRECATIONS
  gtk_widget_set_redraw_on_allocate(widget_, FALSE);
  gtk_widget_add_events(widget_, GDK_BUTTON_PRESS_MASK);
  g_signal_connect(widget_, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(widget_, "button-press-event", G_CALLBACK(OnButtonPress), this);
  gtk_window_resize(Window(), 1, 1);
  // Realized now, so the window has its X window for shapes before it is first shown.
  gtk_widget_realize(widget_);
  GdkWindow* window = gtk_widget_get_window(widget_);
  ClearServerBackground(window);
  ExcludeFromShadows(window);
  painter_ = std::make_unique<WindowPainter>(window);
  // Measured: once a window's properties have changed (GTK sets them as it realizes it),
  // xcompmgr shows its first map as a dark box whatever it paints, and every later map as
  // painted. So the first map is made here, with nothing in the window's shape.
  XShapeCombineRectangles(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), ShapeBounding, 0, 0,
                          nullptr, 0, ShapeSet, YXBanded);
  XShapeCombineRectangles(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), ShapeInput, 0, 0,
                          nullptr, 0, ShapeSet, YXBanded);
  gtk_widget_show(widget_);
  gtk_widget_hide(widget_);
}

NativeWindow::~NativeWindow() {
  updates_.Remove(this);
  painter_.reset();
  gtk_widget_destroy(widget_);
}

void NativeWindow::SetName(const std::string& name) {
  gtk_window_set_title(Window(), name.c_str());
}

void NativeWindow::SetBounds(int rootX, int rootY, int width, int height) {
  rootX_ = rootX;
  rootY_ = rootY;
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  Changed();
}

void NativeWindow::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (!visible) {
    gtk_widget_hide(widget_);
    return;
  }
  // It appears with its shape and picture of now, not of the last time it was seen, and
  // painted before a compositor sees it mapped: xcompmgr keeps shadowing a window first
  // seen unpainted.
  GdkDisplay* display = gtk_widget_get_display(widget_);
  gdk_x11_display_grab(display);
  updates_.Flush();
  // Mapping alone keeps the old stacking place; a newly shown window goes on top.
  gdk_window_raise(gtk_widget_get_window(widget_));
  gtk_widget_show(widget_);
  ClearServerBackground(gtk_widget_get_window(widget_));
  Paint();
  gdk_x11_display_ungrab(display);
}

void NativeWindow::SetBackground(gdi::COLORREF colour) {
  if (colour == background_) return;
  background_ = colour;
  Changed();
}

void NativeWindow::SetBackBuffer(gdi::HDC surface) {
  backBuffer_ = surface;
  Changed();
}

void NativeWindow::Invalidate() { Changed(); }

void NativeWindow::ApplyRegion() {
  shapeSent_ = false;
  Changed();
}

void NativeWindow::Changed() { updates_.Add(this); }

void NativeWindow::SendUpdate() {
  const bool composited = gdk_screen_is_composited(gtk_widget_get_screen(widget_));
  const WindowBox before = box_;
  MoveToBox(composited);
  // The same rectangles shape the window and bound its picture.
  const std::vector<XRectangle> inside = DeviceRectangles(Region(), box_, scale_);
  if (!shapeSent_ || box_ != before || composited != composited_) {
    composited_ = composited;
    SendShape(gtk_widget_get_window(widget_), Region(), inside, composited_);
    shapeSent_ = true;
  }
  Paint(inside);
}

// The X window covers the region's box; GTK is told the same, or it would put back the
// size it last knew whenever it next lays the window out. Under a compositor it is exactly
// the box: what it blends, shadows and damages is then only the shapes. On a server that
// draws windows itself, moving and resizing a window costs the server more than the shape
// change (measured with 20 bursts: twice the server CPU when every frame moves them), so a
// window on screen there keeps a margin around its box and moves only when the box leaves
// it or shrinks to a quarter of it.
void NativeWindow::MoveToBox(bool composited) {
  const WindowBox box = BoxOf(Region(), width_, height_);
  const WindowBox roomy{std::max(box.left - kMargin, 0), std::max(box.top - kMargin, 0),
                        std::min(box.right + kMargin, width_), std::min(box.bottom + kMargin, height_)};
  if (composited || box.Empty() || !gtk_widget_get_mapped(widget_)) {
    box_ = box;
  } else if (!Covers(box_, box) || 4 * Area(roomy) < Area(box_)) {
    box_ = roomy;
  }
  const GdkRectangle native{rootX_ + box_.left * scale_, rootY_ + box_.top * scale_,
                            std::max((box_.right - box_.left) * scale_, 1),
                            std::max((box_.bottom - box_.top) * scale_, 1)};
  if (gdk_rectangle_equal(&native, &native_)) return;
  native_ = native;
  gtk_window_move(Window(), native.x, native.y);
  gtk_window_resize(Window(), native.width, native.height);
  gdk_window_move_resize(gtk_widget_get_window(widget_), native.x, native.y, native.width,
                         native.height);
}

void NativeWindow::Paint() { Paint(DeviceRectangles(Region(), box_, scale_)); }

void NativeWindow::Paint(const std::vector<XRectangle>& inside) {
  if (!gtk_widget_get_mapped(widget_) || box_.Empty()) return;
  // Without a compositor the bounding shape hides what lies around the region.
  if (composited_) painter_->ClearToTransparent(UncoveredRectangles(Region(), box_, scale_));
  BackBufferPixels buffer;
  if (backBuffer_ != gdi::kNoDC) {
    buffer.pixels = gdi::SurfacePixels(backBuffer_, &buffer.width, &buffer.height);
  }
  if (buffer.pixels) {
    painter_->CopyBackBuffer(inside, buffer, background_, box_, scale_);
  } else {
    painter_->FillColour(inside, background_);
  }
}

gboolean NativeWindow::OnDraw(GtkWidget*, cairo_t*, gpointer self) {
  static_cast<NativeWindow*>(self)->Paint();
  return TRUE;
}

gboolean NativeWindow::OnButtonPress(GtkWidget*, GdkEventButton* event, gpointer self) {
  // A double click still arrives as a second plain press; its extra event is not one.
  if (event->type != GDK_BUTTON_PRESS) return TRUE;
  const int button = PlatformButton(event->button);
  if (button == 0) return TRUE;
  auto& window = *static_cast<NativeWindow*>(self);
  // Device pixels in the box back to logical client pixels.
  const int x = window.box_.left + static_cast<int>(std::floor(event->x / window.scale_));
  const int y = window.box_.top + static_cast<int>(std::floor(event->y / window.scale_));
  window.listener_->OnMousePress(button, x, y);
  return TRUE;
}

}  // namespace gtk_backend
