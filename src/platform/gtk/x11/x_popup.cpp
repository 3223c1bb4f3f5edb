#include "platform/gtk/x11/x_popup.h"

#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>

#include <cmath>

#include "platform/gtk/common/gdk_buttons.h"
#include "platform/gtk/x11/x_surfaces.h"
#include "platform/gtk/x11/x_shape_rectangles.h"
#include "platform/gtk/x11/x_window_setup.h"

namespace gtk_backend {

namespace {

// Xwayland names its RandR outputs so.
bool IsXwayland(GdkDisplay* display) {
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
    const char* model = gdk_monitor_get_model(gdk_display_get_monitor(display, i));
    if (model && g_str_has_prefix(model, "XWAYLAND")) return true;
  }
  return false;
}

// Transparent around the shape where a compositor blends windows. Without one the shapes
// clip by themselves, and the X server would blend a 32-bit window into the screen on every
// frame: measured, it then spends twice the CPU with 20 bursts.
GdkVisual* FittingVisual(GdkScreen* screen) {
  GdkVisual* argb = gdk_screen_get_rgba_visual(screen);
  return argb && gdk_screen_is_composited(screen) ? argb : gdk_screen_get_system_visual(screen);
}

}  // namespace

XPopup::XPopup(XSurfaces& surfaces, const DeviceGrid& grid)
    : surfaces_(surfaces), grid_(grid), onXwayland_(IsXwayland(gdk_display_get_default())) {
  pixman_region32_init(&covered_);
  MakeWidget();
}

bool XPopup::Remake() {
  const bool mapped = gtk_widget_get_mapped(widget_);
  const std::string title = gtk_window_get_title(Window()) ? gtk_window_get_title(Window()) : "";
  painter_.reset();
  ownUnmaps_.reset();
  gtk_widget_destroy(widget_);
  MakeWidget();
  SetName(title);
  sent_ = {0, 0, 1, 1};
  reshape_ = true;
  return mapped;
}

bool XPopup::VisualFits() const {
  return gtk_widget_get_visual(widget_) == FittingVisual(gtk_widget_get_screen(widget_));
}

unsigned long XPopup::Xid() const { return GDK_WINDOW_XID(gtk_widget_get_window(widget_)); }

void XPopup::MakeWidget() {
  widget_ = gtk_window_new(GTK_WINDOW_POPUP);
  gtk_widget_set_visual(widget_, FittingVisual(gtk_widget_get_screen(widget_)));
  gtk_widget_set_app_paintable(widget_, TRUE);
  // Painted straight through X; a buffer of GTK's own would be copied over it.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_widget_set_double_buffered(widget_, FALSE);
  G_GNUC_END_IGNORE_DEPRECATIONS
  gtk_widget_set_redraw_on_allocate(widget_, FALSE);
  gtk_widget_add_events(widget_, GDK_BUTTON_PRESS_MASK);
  g_signal_connect(widget_, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(widget_, "button-press-event", G_CALLBACK(OnButtonPress), this);
  // Without a window manager GDK moves the focus to a toplevel as the pointer enters it, and
  // GtkWindow then asks the server for the pointer's modifiers: a round trip, inside a frame
  // whenever the rising rocket or a spark passes under the pointer. The popup takes no keys
  // and shows no focus, so GtkWindow is not told.
  g_signal_connect(widget_, "focus-in-event", G_CALLBACK(OnFocusChange), nullptr);
  g_signal_connect(widget_, "focus-out-event", G_CALLBACK(OnFocusChange), nullptr);
  gtk_window_resize(Window(), 1, 1);
  // A window made after a press carries that press's time, and GDK brings it up to date
  // whenever the window is shown after a later press, asking the server first whether a
  // window manager reads it: a round trip inside the frame that shows the popup, when there
  // is none. Never focused on map, the popup carries no time.
  gtk_window_set_focus_on_map(Window(), FALSE);
  // Realized now, so the popup has its X window for shapes before it is first shown.
  gtk_widget_realize(widget_);
  GdkWindow* window = gtk_widget_get_window(widget_);
  // GTK starts its tooltip timer as the pointer enters a window, and half a second later
  // asks the server where the pointer is, though nothing here has a tooltip. GDK still
  // selects crossings on the X window for its own bookkeeping; GTK is not told of them.
  gdk_window_set_events(window, static_cast<GdkEventMask>(gdk_window_get_events(window) &
                                                          ~(GDK_ENTER_NOTIFY_MASK |
                                                            GDK_LEAVE_NOTIFY_MASK)));
  ownUnmaps_ = std::make_unique<OwnUnmaps>(window);
  // GDK waits for a window manager's word that a frame was drawn only for what its frame
  // clock paints, and asks the server whether there is one at the end of every such frame
  // when there is none: a round trip. The popup is painted straight through X.
  gdk_x11_window_set_frame_sync_enabled(window, FALSE);
  ClearServerBackground(window);
  ExcludeFromShadows(window);
  painter_ = std::make_unique<WindowPainter>(window);
  // The first map is made here, with nothing in the window's shape (see MapAndUnmap).
  XShapeCombineRectangles(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), ShapeBounding, 0, 0,
                          nullptr, 0, ShapeSet, YXBanded);
  XShapeCombineRectangles(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), ShapeInput, 0, 0,
                          nullptr, 0, ShapeSet, YXBanded);
  MapAndUnmap();
}

// xcompmgr (1.1.8) learns a window's visual only from a map it sees: until then it takes
// the window for opaque, and a move or resize gives it a shadow, which the map keeps until
// the window is next resized or unmapped. A window made while it runs is seen mapped here,
// as it is made; one it first found unmapped, as it started, as it is next shown.
void XPopup::MapAndUnmap() {
  gtk_widget_show(widget_);
  Hide();
}

XPopup::~XPopup() {
  painter_.reset();
  ownUnmaps_.reset();
  gtk_widget_destroy(widget_);
  pixman_region32_fini(&covered_);
}

void XPopup::SetName(const std::string& name) { gtk_window_set_title(Window(), name.c_str()); }

void XPopup::Shape(const std::vector<platform::Box>& rectangles) {
  rectangles_.assign(rectangles.begin(), rectangles.end());
  reshape_ = true;
}

void XPopup::Raise(::Window upper) {
  GdkDisplay* display = gtk_widget_get_display(widget_);
  gdk_x11_display_grab(display);
  const bool mapped = Mapped();
  // Inside the grab: no compositor sees it mapped, nor starts between it and the show.
  if (!mapped && gdk_screen_is_composited(gtk_widget_get_screen(widget_))) MapAndUnmap();
  // It never appears without its shape, nor beside a shape of another not yet sent.
  surfaces_.Flush();
  GdkWindow* window = gtk_widget_get_window(widget_);
  if (upper == None) {
    // Mapping alone keeps the old stacking place; a newly shown window goes on top.
    gdk_window_raise(window);
  } else {
    XWindowChanges changes{};
    changes.sibling = upper;
    changes.stack_mode = Below;
    XConfigureWindow(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window),
                     CWSibling | CWStackMode, &changes);
  }
  if (!mapped) {
    // Painted before a compositor sees it mapped: xcompmgr keeps shadowing a window first
    // seen unpainted.
    gtk_widget_show(widget_);
    ClearServerBackground(window);
    Paint();
  }
  gdk_x11_display_ungrab(display);
}

void XPopup::Hide() {
  if (Mapped()) ownUnmaps_->Expect();
  gtk_widget_hide(widget_);
}

// The X window covers the model's box; GTK is told the same, or it would put back the size
// it last knew whenever it next lays the window out.
void XPopup::SendUpdate() {
  const bool composited = gdk_screen_is_composited(gtk_widget_get_screen(widget_));
  const platform::Box root{grid_.originX + box_.left, grid_.originY + box_.top,
                           grid_.originX + box_.right, grid_.originY + box_.bottom};
  if (root != sent_) {
    sent_ = root;
    gtk_window_move(Window(), root.left, root.top);
    gtk_window_resize(Window(), root.Width(), root.Height());
    gdk_window_move_resize(gtk_widget_get_window(widget_), root.left, root.top, root.Width(),
                           root.Height());
  }
  if (reshape_ || composited != composited_) {
    composited_ = composited;
    // One window's rectangles are in bands already, and are the shape; several overlap and
    // interleave. Their union is built only where it is used: pixman allocates for it.
    const bool alone = surfaces_.Layers(id_).size() <= 1;
    RectanglesOf(rectangles_, 0, 0, shape_);
    if (!alone || composited_) {
      boxes_.clear();
      for (const platform::Box& box : rectangles_) {
        boxes_.push_back({box.left, box.top, box.right, box.bottom});
      }
      pixman_region32_fini(&covered_);
      pixman_region32_init_rects(&covered_, boxes_.data(), static_cast<int>(boxes_.size()));
      if (!alone) RectanglesOf(covered_, shape_);
    }
    SendShape();
    reshape_ = false;
  }
  Paint();
}

// What takes the pointer (input shape) is the union of the regions. What is seen (bounding
// shape) is that too on a server that draws windows itself; under a compositor it is the
// whole box, transparent around the regions: X clips a window's own drawing by its bounding
// shape, so what lies outside could never be cleared, and a compositor that draws 32-bit
// windows by their rectangle (xcompmgr) would show it.
void XPopup::SendShape() {
  GdkWindow* window = gtk_widget_get_window(widget_);
  Display* display = GDK_WINDOW_XDISPLAY(window);
  const ::Window xid = GDK_WINDOW_XID(window);
  // pixman keeps its rectangles in y-x bands, the order X can take without sorting.
  const int count = static_cast<int>(shape_.size());
  if (composited_) {
    XShapeCombineMask(display, xid, ShapeBounding, 0, 0, None, ShapeSet);
  } else {
    XShapeCombineRectangles(display, xid, ShapeBounding, 0, 0, shape_.data(), count, ShapeSet,
                            YXBanded);
  }
  XShapeCombineRectangles(display, xid, ShapeInput, 0, 0, shape_.data(), count, ShapeSet,
                          YXBanded);
}

void XPopup::Paint() {
  if (!Mapped() || box_.Empty()) return;
  const int width = box_.Width();
  const int height = box_.Height();
  painter_->Begin(width, height);
  // Without a compositor the bounding shape hides what lies around the shapes.
  if (composited_) {
    UncoveredRectangles(covered_, {0, 0, width, height}, uncovered_);
    painter_->ClearToTransparent(uncovered_);
  }
  const platform::DeviceScale& scale = grid_.scale;
  for (const surfaces::Layer& layer : surfaces_.Layers(id_)) {
    deviceShape_.clear();
    for (const platform::Box& box : layer.shape) deviceShape_.push_back(scale.ToDevice(box));
    RectanglesOf(deviceShape_, box_.left, box_.top, layer_);
    BackBufferPixels buffer;
    if (layer.picture != gdi::kNoDC) {
      buffer.pixels = gdi::SurfacePixels(layer.picture, &buffer.width, &buffer.height);
    }
    if (buffer.pixels) {
      painter_->CopyBackBuffer(layer_, buffer, layer.colour, grid_, layer.bounds.left,
                               layer.bounds.top, grid_.originX + box_.left,
                               grid_.originY + box_.top);
    } else {
      painter_->FillColour(layer_, layer.colour);
    }
  }
  painter_->Show(width, height);
}

// Xwayland keeps every window's picture, so an exposure there loses nothing. And measured
// on mutter's (GNOME 43): a window painted again after it was mapped takes presses all over
// its box, whatever its input shape, until its shape changes; the pad's never does. So
// there the popup is painted only with its map and its updates, never for an exposure.
gboolean XPopup::OnDraw(GtkWidget*, cairo_t*, gpointer self) {
  auto& popup = *static_cast<XPopup*>(self);
  if (!popup.onXwayland_) popup.Paint();
  return TRUE;
}

gboolean XPopup::OnFocusChange(GtkWidget*, GdkEventFocus*, gpointer) { return TRUE; }

gboolean XPopup::OnButtonPress(GtkWidget*, GdkEventButton* event, gpointer self) {
  // A double click still arrives as a second plain press; its extra event is not one.
  if (event->type != GDK_BUTTON_PRESS) return TRUE;
  const int button = PlatformButton(event->button);
  if (button == 0) return TRUE;
  auto& popup = *static_cast<XPopup*>(self);
  // By the root pixel, in the model's box: X may not have been sent that box yet.
  const int x = static_cast<int>(std::floor(event->x_root)) - popup.grid_.originX - popup.box_.left;
  const int y = static_cast<int>(std::floor(event->y_root)) - popup.grid_.originY - popup.box_.top;
  popup.surfaces_.Press(popup.id_, button, x, y);
  return TRUE;
}

}  // namespace gtk_backend
