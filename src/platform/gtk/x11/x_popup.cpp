#include "platform/gtk/x11/x_popup.h"

#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cmath>

#include "platform/gtk/common/gdk_buttons.h"
#include "platform/gtk/x11/pending_updates.h"
#include "platform/gtk/x11/x_platform_window.h"
#include "platform/gtk/x11/x_shape_rectangles.h"
#include "platform/gtk/x11/x_window_setup.h"

namespace gtk_backend {

namespace {

WindowBox Joined(const WindowBox& a, const WindowBox& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// Xwayland names its RandR outputs so.
bool IsXwayland(GdkDisplay* display) {
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
    const char* model = gdk_monitor_get_model(gdk_display_get_monitor(display, i));
    if (model && g_str_has_prefix(model, "XWAYLAND")) return true;
  }
  return false;
}

bool Contains(const std::vector<XRectangle>& rectangles, int x, int y) {
  return std::any_of(rectangles.begin(), rectangles.end(), [&](const XRectangle& r) {
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
  });
}

// Transparent around the shape where a compositor blends windows. Without one the shapes
// clip by themselves, and the X server would blend a 32-bit window into the screen on every
// frame: measured, it then spends twice the CPU with 20 bursts.
GdkVisual* FittingVisual(GdkScreen* screen) {
  GdkVisual* argb = gdk_screen_get_rgba_visual(screen);
  return argb && gdk_screen_is_composited(screen) ? argb : gdk_screen_get_system_visual(screen);
}

}  // namespace

XPopup::XPopup(PendingUpdates& updates, const DeviceGrid& grid)
    : updates_(updates), grid_(grid), onXwayland_(IsXwayland(gdk_display_get_default())) {
  pixman_region32_init(&covered_);
  MakeWidget();
}

bool XPopup::Remake() {
  const bool mapped = gtk_widget_get_mapped(widget_);
  const std::string title = gtk_window_get_title(Window()) ? gtk_window_get_title(Window()) : "";
  updates_.Remove(this);
  painter_.reset();
  ownUnmaps_.reset();
  gtk_widget_destroy(widget_);
  MakeWidget();
  SetName(title);
  box_ = {0, 0, 1, 1};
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
  // Measured: once a window's properties have changed (GTK sets them as it realizes it),
  // xcompmgr shows its first map as a dark box whatever it paints, and every later map as
  // painted. So the first map is made here, with nothing in the window's shape.
  XShapeCombineRectangles(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), ShapeBounding, 0, 0,
                          nullptr, 0, ShapeSet, YXBanded);
  XShapeCombineRectangles(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), ShapeInput, 0, 0,
                          nullptr, 0, ShapeSet, YXBanded);
  gtk_widget_show(widget_);
  Hide();
}

XPopup::~XPopup() {
  updates_.Remove(this);
  painter_.reset();
  ownUnmaps_.reset();
  gtk_widget_destroy(widget_);
  pixman_region32_fini(&covered_);
}

void XPopup::SetName(const std::string& name) { gtk_window_set_title(Window(), name.c_str()); }

void XPopup::Add(XPlatformWindow* window) {
  const auto in = [&](const Member& member) { return member.window == window; };
  if (std::any_of(members_.begin(), members_.end(), in)) return;
  members_.push_back({window, {}, 0, 0, 0});
  Reshape();
}

void XPopup::Remove(XPlatformWindow* window) {
  std::erase_if(members_, [&](const Member& member) { return member.window == window; });
  Reshape();
}

void XPopup::ShowOnTop() {
  GdkDisplay* display = gtk_widget_get_display(widget_);
  gdk_x11_display_grab(display);
  const bool mapped = gtk_widget_get_mapped(widget_);
  // A shared popup's update may be held back (see PendingUpdates), but it never appears
  // without its shape.
  if (!mapped) {
    updates_.Remove(this);
    SendUpdate();
  }
  updates_.Flush();
  // Mapping alone keeps the old stacking place; a newly shown window goes on top.
  gdk_window_raise(gtk_widget_get_window(widget_));
  if (!mapped) {
    // Painted before a compositor sees it mapped: xcompmgr keeps shadowing a window first
    // seen unpainted.
    gtk_widget_show(widget_);
    ClearServerBackground(gtk_widget_get_window(widget_));
    Paint();
  }
  gdk_x11_display_ungrab(display);
}

void XPopup::Hide() {
  if (gtk_widget_get_mapped(widget_)) ownUnmaps_->Expect();
  gtk_widget_hide(widget_);
}

void XPopup::Reshape() {
  reshape_ = true;
  updates_.Add(this);
}

void XPopup::Repaint() { updates_.Add(this); }

void XPopup::SendUpdate() {
  const bool composited = gdk_screen_is_composited(gtk_widget_get_screen(widget_));
  const WindowBox before = box_;
  MoveToBox(composited);
  if (reshape_ || box_ != before || composited != composited_) {
    composited_ = composited;
    TakeShapes();
    SendShape();
    reshape_ = false;
  }
  for (Member& member : members_) member.colour = member.window->Background();
  Paint();
}

// The X window covers the members' box; GTK is told the same, or it would put back the
// size it last knew whenever it next lays the window out. Under a compositor it is exactly
// the box: what it blends, shadows and damages is then only the shapes. On a server that
// draws windows itself, moving and resizing a window costs the server more than the shape
// change (measured with 20 bursts: twice the server CPU when every frame moves them), so a
// popup on screen there keeps a margin around its box and moves only when the box leaves
// it or shrinks to a quarter of it.
void XPopup::MoveToBox(bool composited) {
  WindowBox box;
  WindowBox whole;
  const int margin = grid_.scale.ToDevice(platform::kShapeMargin);
  for (const Member& member : members_) {
    const XPlatformWindow& window = *member.window;
    const WindowBox own = BoxOf(window.Region(), window.Width(), window.Height());
    const int x = window.X();
    const int y = window.Y();
    if (!own.Empty()) {
      box = Joined(box, {grid_.RootX(x + own.left), grid_.RootY(y + own.top),
                         grid_.RootX(x + own.right), grid_.RootY(y + own.bottom)});
    }
    whole = Joined(whole, {grid_.RootX(x), grid_.RootY(y), grid_.RootX(x + window.Width()),
                           grid_.RootY(y + window.Height())});
  }
  WindowBox next;
  if (composited || box.Empty() || !gtk_widget_get_mapped(widget_)) {
    next = box.Empty() ? WindowBox{whole.left, whole.top, whole.left + 1, whole.top + 1} : box;
  } else {
    next = platform::KeptWithMargin(box_, box, whole, margin);
  }
  if (next == box_) return;
  box_ = next;
  const int width = box_.right - box_.left;
  const int height = box_.bottom - box_.top;
  gtk_window_move(Window(), box_.left, box_.top);
  gtk_window_resize(Window(), width, height);
  gdk_window_move_resize(gtk_widget_get_window(widget_), box_.left, box_.top, width, height);
}

void XPopup::TakeShapes() {
  for (Member& member : members_) {
    const XPlatformWindow& window = *member.window;
    member.x = window.X();
    member.y = window.Y();
    DeviceRectangles(window.Region(), window.Width(), window.Height(), grid_, member.x, member.y,
                     box_.left, box_.top, member.rectangles);
  }
  // One window's rectangles are in bands already, and are the shape; several overlap and
  // interleave. Their union is built only where it is used: pixman allocates for it.
  const bool alone = members_.size() == 1;
  if (alone) shape_ = members_.front().rectangles;
  if (alone && !composited_) return;
  boxes_.clear();
  for (const Member& member : members_) {
    for (const XRectangle& r : member.rectangles) {
      boxes_.push_back({r.x, r.y, r.x + r.width, r.y + r.height});
    }
  }
  pixman_region32_fini(&covered_);
  pixman_region32_init_rects(&covered_, boxes_.data(), static_cast<int>(boxes_.size()));
  if (!alone) RectanglesOf(covered_, shape_);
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
  if (!gtk_widget_get_mapped(widget_) || box_.Empty()) return;
  const int width = box_.right - box_.left;
  const int height = box_.bottom - box_.top;
  painter_->Begin(width, height);
  // Without a compositor the bounding shape hides what lies around the regions.
  if (composited_) {
    UncoveredRectangles(covered_, {0, 0, width, height}, uncovered_);
    painter_->ClearToTransparent(uncovered_);
  }
  for (const Member& member : members_) {
    const gdi::HDC backBuffer = member.window->BackBuffer();
    BackBufferPixels buffer;
    if (backBuffer != gdi::kNoDC) {
      buffer.pixels = gdi::SurfacePixels(backBuffer, &buffer.width, &buffer.height);
    }
    if (buffer.pixels) {
      painter_->CopyBackBuffer(member.rectangles, buffer, member.colour, grid_, member.x,
                               member.y, box_.left, box_.top);
    } else {
      painter_->FillColour(member.rectangles, member.colour);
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
  auto& popup = *static_cast<XPopup*>(self);
  if (button == 0 || popup.members_.empty()) return TRUE;
  const int x = static_cast<int>(std::floor(event->x));
  const int y = static_cast<int>(std::floor(event->y));
  // X routed the press by the shapes last sent, so it lies on one of them unless a newer
  // shape has gone out meanwhile; then the topmost window takes it.
  auto hit = std::find_if(popup.members_.rbegin(), popup.members_.rend(),
                          [&](const Member& member) { return Contains(member.rectangles, x, y); });
  const Member& member = hit == popup.members_.rend() ? popup.members_.back() : *hit;
  // Device pixels in the popup back to logical client pixels of the window, by the root
  // pixel they are.
  const DeviceGrid& grid = popup.grid_;
  member.window->Listener()->OnMousePress(button, grid.LogicalX(popup.box_.left + x) - member.x,
                                          grid.LogicalY(popup.box_.top + y) - member.y);
  return TRUE;
}

}  // namespace gtk_backend
