// The native surfaces of the X11 platform: override-redirect popups (XPopup), made, raised,
// hidden, placed, shaped and painted as the surface model asks, which decides what each
// shows. What the model asks reaches X in batches: a surface placed, reshaped and painted
// within one frame is sent once, at the next pending-event pass, before a surface is shown,
// or when the loop is next idle, with no other client served in between, so no compositor
// frame shows a new box without its shape and picture.
#pragma once

#include <X11/X.h>
#include <glib.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gtk/x11/device_grid.h"
#include "platform/gtk/x11/x_popup.h"
#include "platform/surfaces/surface_model.h"

namespace gtk_backend {

class XSurfaces final : private surfaces::NativeSurfaces {
 public:
  // Each logical pixel is the block of device pixels the grid gives it. A press on a
  // window's shape goes to `onPress`.
  XSurfaces(const DeviceGrid& grid,
            std::function<void(const surfaces::Press& press, int button)> onPress);
  ~XSurfaces();
  XSurfaces(const XSurfaces&) = delete;
  XSurfaces& operator=(const XSurfaces&) = delete;

  surfaces::SurfaceModel& Model() { return model_; }
  // A surface of a new platform window's own, hidden; its X window is made when it is first
  // shown or its GTK window is asked for. Most never are: a burst is shown in a shared one.
  surfaces::SurfaceId NewOwnSurface();
  // Once the model has removed the window.
  void DestroyOwnSurface(surfaces::SurfaceId surface) { Destroy(surface); }
  // The GTK window of a surface, made now if it was not yet.
  GtkWindow* WindowOf(surfaces::SurfaceId surface);
  // Surfaces are made ahead from now on, a window's own and the model's shared ones; the
  // first now. Until then none are: they would only delay the launch pad on screen.
  void KeepSpares();
  // The X windows of the model's surfaces on screen.
  std::vector<::Window> Shown() const;

  // Sends every surface's pending update to X, in the order they changed.
  void Flush();
  // Every surface goes to X again with the next update: the primary monitor's corner, which
  // places them, moved.
  void SendAllAgain();
  // A compositor came or went: every surface whose visual no longer fits is made again,
  // those on screen shown again in the order they were stacked, and every shape sent again.
  void FitVisuals();

  // For the surfaces themselves.
  const std::vector<surfaces::Layer>& Layers(surfaces::SurfaceId surface) const {
    return model_.Layers(surface);
  }
  void Press(surfaces::SurfaceId surface, int button, int x, int y);

 private:
  // NativeSurfaces
  surfaces::SurfaceId Create() override;
  void Destroy(surfaces::SurfaceId surface) override;
  void Raise(surfaces::SurfaceId surface, surfaces::SurfaceId upper) override;
  void Hide(surfaces::SurfaceId surface) override;
  void Place(surfaces::SurfaceId surface, const platform::Box& box) override;
  bool Shape(surfaces::SurfaceId surface, const std::vector<platform::Box>& rectangles) override;
  void Paint(surfaces::SurfaceId surface) override;
  void Name(surfaces::SurfaceId surface, const std::string& name) override;

  // What the model asked of a window's own surface before its X window was made.
  struct Unmade {
    std::string name;
    platform::Box box{0, 0, 1, 1};
    std::vector<platform::Box> shape;
  };

  // The surface's popup, made now if it was not yet.
  XPopup& Popup(surfaces::SurfaceId surface);
  Unmade* UnmadeOf(surfaces::SurfaceId surface);
  // Among those the next flush sends.
  void Queue(XPopup& popup);
  void Pending(XPopup& popup);
  static gboolean OnIdle(gpointer self);

  const DeviceGrid& grid_;
  std::function<void(const surfaces::Press&, int)> onPress_;
  // A window's own surface is in one or the other.
  std::unordered_map<surfaces::SurfaceId, std::unique_ptr<XPopup>> popups_;
  std::unordered_map<surfaces::SurfaceId, Unmade> unmade_;
  std::intptr_t lastId_ = 0;
  // Made ahead, when a window is made: making an X window through GTK waits for the server
  // a score of times, which a frame tick must not, and the tick that first shows the rocket
  // layer shows its own surface.
  std::unique_ptr<XPopup> ready_;
  bool keepReady_ = false;
  std::vector<XPopup*> pending_;
  guint idleSource_ = 0;
  // Last: it destroys its shared surfaces as it goes.
  surfaces::SurfaceModel model_{*this, grid_.scale};
};

}  // namespace gtk_backend
