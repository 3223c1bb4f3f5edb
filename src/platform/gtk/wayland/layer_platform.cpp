#include "platform/gtk/wayland/layer_platform.h"

#include <gdk/gdkwayland.h>
#include <gtk/gtk.h>

#include "platform/gtk/wayland/layer_window.h"
#include "platform/gtk/wayland/wayland_session_claim.h"

namespace gtk_backend {

std::unique_ptr<LayerPlatform> LayerPlatform::Open(int* argc, char*** argv,
                                                   UserLanguage language) {
  gdk_set_allowed_backends("wayland");
  if (!gtk_init_check(argc, argv)) return nullptr;
  if (!GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default())) return nullptr;
  return std::unique_ptr<LayerPlatform>(new LayerPlatform(language));
}

// GDK scales surfaces on Wayland: the backend draws at 1.
LayerPlatform::LayerPlatform(UserLanguage language) : GtkPlatform(language, {}) {
  workArea_ = std::make_unique<LayerWorkArea>(Measured().monitor, [this] { ScreenChanged(); });
  // The pad is placed from it at start.
  workArea_->WaitForSize();
  screenStale_ = true;
}

bool LayerPlatform::ClaimDisplay() { return ClaimWaylandSession(); }

std::unique_ptr<GtkPlatformWindow> LayerPlatform::NewWindow(gdi::HWND,
                                                            platform::WindowListener* listener) {
  return std::make_unique<LayerWindow>(listener, Measured().monitor);
}

void LayerPlatform::Remeasured(MeasuredScreen& screen) {
  const std::optional<AreaSize> area = workArea_ ? workArea_->Size() : std::nullopt;
  if (!area) return;
  platform::ScreenMetrics& metrics = screen.metrics;
  metrics.width = area->width;
  metrics.height = area->height;
  metrics.cyFullScreen += area->height - metrics.workAreaHeight;
  metrics.workAreaHeight = area->height;
  // Layer surfaces are placed from the work area's corner: it is the toolkit's screen.
  metrics.workAreaTop = 0;
}

}  // namespace gtk_backend
