// One native surface on X, an override-redirect GTK popup: an X window, placed exactly,
// showing one or more platform windows, each inside its region in its background colour or
// from its back buffer, the later shown above the earlier. Its bounding and input shapes
// are the union of their regions, so a press beside them reaches whatever lies below, and a
// press on it goes to the topmost of them under the pointer. Under a compositor its X
// window covers only the box of those regions, in a 32-bit visual: compositors then shadow,
// blend and damage the shapes, not the rectangle. On a server without one, a popup on
// screen keeps a margin around that box (see MoveToBox).
#pragma once

#include <X11/Xlib.h>
#include <gtk/gtk.h>
#include <pixman.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/gtk/common/window_box.h"
#include "platform/gtk/x11/device_grid.h"
#include "platform/gtk/x11/own_unmaps.h"
#include "platform/gtk/x11/window_painter.h"

namespace gtk_backend {

class XPlatformWindow;
class PendingUpdates;

class XPopup {
 public:
  // Each logical pixel is the block of device pixels the grid gives it.
  XPopup(PendingUpdates& updates, const DeviceGrid& grid);
  ~XPopup();
  XPopup(const XPopup&) = delete;
  XPopup& operator=(const XPopup&) = delete;

  GtkWindow* Window() const { return GTK_WINDOW(widget_); }
  // A shared popup takes windows that show only their colour (see PopupStack).
  bool Shared() const { return shared_; }
  void SetShared(bool shared) { shared_ = shared; }
  bool Empty() const { return members_.empty(); }

  void SetName(const std::string& name);
  // Above the windows already in it; a window in it already stays where it is.
  void Add(XPlatformWindow* window);
  void Remove(XPlatformWindow* window);
  // Raises the popup above every other window and maps it, appearing with its shape and
  // picture of now.
  void ShowOnTop();
  void Hide();
  // A window in it has a new region or place, and perhaps a new picture.
  void Reshape();
  // A window in it has a new picture or colour.
  void Repaint();

  // Whether its X window has the visual the screen now wants: 32 bits under a compositor.
  bool VisualFits() const;
  // Its X window made again, hidden, in the visual that now fits, for the same windows;
  // true when the old one was on screen (the caller shows it again in stacking order).
  bool Remake();
  unsigned long Xid() const;
  bool Mapped() const { return gtk_widget_get_mapped(widget_); }

  // Geometry, shape and picture as they now are, to X in one batch of requests.
  void SendUpdate();

 private:
  // What X was last sent of one window: its rectangles in the popup's device pixels, its
  // logical top-left on the grid, and its colour. Presses are matched against this, what X
  // routes by.
  struct Member {
    XPlatformWindow* window;
    std::vector<XRectangle> rectangles;
    int x = 0, y = 0;
    gdi::COLORREF colour = 0;
  };

  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean OnFocusChange(GtkWidget* widget, GdkEventFocus* event, gpointer unused);
  static gboolean OnButtonPress(GtkWidget* widget, GdkEventButton* event, gpointer self);
  // The widget and its X window, realized and hidden.
  void MakeWidget();
  void MoveToBox(bool composited);
  void TakeShapes();
  void SendShape();
  void Paint();

  PendingUpdates& updates_;
  const DeviceGrid& grid_;
  bool shared_ = false;
  GtkWidget* widget_ = nullptr;
  std::unique_ptr<OwnUnmaps> ownUnmaps_;
  std::unique_ptr<WindowPainter> painter_;
  std::vector<Member> members_;
  // What X holds now: the part of the root the X window covers in device pixels, the
  // union of the members' rectangles in it (kept only where it is used: several members,
  // or a compositor), and whether that shape is current.
  WindowBox box_{0, 0, 1, 1};
  pixman_region32_t covered_;
  std::vector<XRectangle> shape_;
  bool reshape_ = true;
  bool composited_ = false;
  const bool onXwayland_;
  // Kept between frames so that a frame allocates nothing for them.
  std::vector<pixman_box32_t> boxes_;
  std::vector<XRectangle> uncovered_;
};

}  // namespace gtk_backend
