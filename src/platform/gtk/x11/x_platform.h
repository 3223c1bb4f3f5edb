// The platform on X11: each platform window shown by an override-redirect popup, shaped
// by the SHAPE extension and painted through XRender, which the surface model chooses (see
// XSurfaces), placed on the primary monitor's grid of device pixels at the desktop's scale,
// which the backend applies itself. The root window is watched for a new work area and new resources (Xft.dpi).
#pragma once

#include <X11/X.h>

#include <memory>

#include "platform/gtk/gtk_platform.h"
#include "platform/gtk/x11/device_grid.h"
#include "platform/gtk/x11/dialog_stacking.h"
#include "platform/gtk/x11/x_surfaces.h"

namespace gtk_backend {

class XPlatform final : public GtkPlatform {
 public:
  // Connects to the X display; null when there is none.
  static std::unique_ptr<XPlatform> Open(int* argc, char*** argv, UserLanguage language,
                                         std::unique_ptr<StartTheme> theme);
  ~XPlatform() override;

  bool ClaimDisplay() override;
  void ProcessPendingEvents() override;
  int StartTimer(int intervalMs, std::function<void()> onTimer) override;
  [[noreturn]] void EndProcess(int status) override;

 private:
  XPlatform(UserLanguage language, DesktopScale scale, std::unique_ptr<StartTheme> theme);

  std::unique_ptr<GtkPlatformWindow> NewWindow(gdi::HWND handle,
                                               platform::WindowListener* listener) override;
  void Remeasured(MeasuredScreen& screen) override;
  void NestedLoopStarted() override;
  void NestedLoopEnded() override;
  void StartCompleted() override;

  // The desktop's resources changed: at a new scale every window is placed and shaped on
  // the new grid, and the listener hears of it.
  void ResourcesChanged();
  static GdkFilterReturn OnRootEvent(GdkXEvent* event, GdkEvent*, gpointer self);
  static void OnCompositedChanged(GdkScreen*, gpointer self);

  void OnPress(const surfaces::Press& press, int button);

  // The primary monitor's corner and scale, which every window is placed on.
  DeviceGrid grid_{scale_.pixels};
  XSurfaces surfaces_{grid_, [this](const surfaces::Press& press, int button) {
                        OnPress(press, button);
                      }};
  // The nested loops running, innermost last.
  std::vector<std::unique_ptr<surfaces::SurfaceModel::NestedLoop>> nestedLoops_;
  ProgramBelowDialog belowDialog_{[this] { return surfaces_.Shown(); }};
  // The root window's property that changes with the work area.
  Atom workAreaAtom_ = None;
};

}  // namespace gtk_backend
