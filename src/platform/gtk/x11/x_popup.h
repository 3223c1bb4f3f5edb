// One native surface on X, an override-redirect GTK popup: an X window, placed exactly,
// showing what the surface model has it show (its Layers), each platform window inside its
// shape in its colour or from its back buffer, the later above the earlier. Its bounding
// and input shapes are the union of their shapes, so a press beside them reaches whatever
// lies below. Under a compositor it is made in a 32-bit visual and painted transparent
// around the shapes: compositors then shadow and blend the shapes, not the rectangle.
#pragma once

#include <X11/Xlib.h>
#include <gtk/gtk.h>
#include <pixman.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/box_with_margin.h"
#include "platform/gtk/x11/device_grid.h"
#include "platform/gtk/x11/own_unmaps.h"
#include "platform/gtk/x11/window_painter.h"
#include "platform/surfaces/native_surfaces.h"

namespace gtk_backend {

class XSurfaces;

class XPopup {
 public:
  // Hidden and nameless; placed on the grid. `surfaces` paints it and takes its presses.
  XPopup(XSurfaces& surfaces, const DeviceGrid& grid);
  ~XPopup();
  XPopup(const XPopup&) = delete;
  XPopup& operator=(const XPopup&) = delete;

  // The model's surface it is; its Layers are what it paints.
  void Serve(surfaces::SurfaceId id) { id_ = id; }
  GtkWindow* Window() const { return GTK_WINDOW(widget_); }
  unsigned long Xid() const;
  bool Mapped() const { return gtk_widget_get_mapped(widget_); }

  void SetName(const std::string& name);
  // The model's device pixels; X hears of them with the next update.
  void Place(const platform::Box& box) { box_ = box; }
  void Shape(const std::vector<platform::Box>& rectangles);
  // Shows it directly below the X window `upper`, or above every other for None, with its
  // shape and picture of now: its update is among the surfaces' pending ones.
  void Raise(::Window upper);
  void Hide();

  // Whether its X window has the visual the screen now wants: 32 bits under a compositor.
  bool VisualFits() const;
  // Its X window made again, hidden, in the visual that now fits, with the same name and
  // what it shows; true when the old one was on screen (the caller shows it again in
  // stacking order).
  bool Remake();

  // Geometry, shape and picture as they now are, to X in one batch of requests.
  void SendUpdate();

 private:
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean OnFocusChange(GtkWidget* widget, GdkEventFocus* event, gpointer unused);
  static gboolean OnButtonPress(GtkWidget* widget, GdkEventButton* event, gpointer self);
  // The widget and its X window, realized and hidden.
  void MakeWidget();
  // Shows and hides it at once: a compositor then knows its visual.
  void MapAndUnmap();
  void SendShape();
  void Paint();

  XSurfaces& surfaces_;
  const DeviceGrid& grid_;
  surfaces::SurfaceId id_ = surfaces::kNoSurface;
  GtkWidget* widget_ = nullptr;
  std::unique_ptr<OwnUnmaps> ownUnmaps_;
  std::unique_ptr<WindowPainter> painter_;
  // Where the model has it and what it shows there, in device pixels of the surface; the
  // rectangles may overlap.
  platform::Box box_{0, 0, 1, 1};
  std::vector<platform::Box> rectangles_;
  // What X holds now: the box in root pixels, the union of the rectangles (kept only where
  // it is used: several of them overlapping, or a compositor) and whether that shape is
  // current.
  platform::Box sent_{0, 0, 1, 1};
  pixman_region32_t covered_;
  std::vector<XRectangle> shape_;
  bool reshape_ = true;
  bool composited_ = false;
  const bool onXwayland_;
  // Kept between frames so that a frame allocates nothing for them.
  std::vector<pixman_box32_t> boxes_;
  std::vector<XRectangle> uncovered_;
  std::vector<platform::Box> deviceShape_;
  std::vector<XRectangle> layer_;
};

}  // namespace gtk_backend
