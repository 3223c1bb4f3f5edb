#include "platform/gtk/wayland/layer_platform.h"

#include <fcntl.h>
#include <gdk/gdkwayland.h>
#include <gtk/gtk.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

#include "platform/gtk/wayland/compositor_writes.h"
#include "platform/gtk/wayland/layer_window.h"

namespace gtk_backend {

std::unique_ptr<LayerPlatform> LayerPlatform::Open(int* argc, char*** argv,
                                                   UserLanguage language,
                                                   std::unique_ptr<StartTheme> theme) {
  gdk_set_allowed_backends("wayland");
  if (!gtk_init_check(argc, argv)) return nullptr;
  if (!GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default())) return nullptr;
  return std::unique_ptr<LayerPlatform>(new LayerPlatform(language, std::move(theme)));
}

// GDK scales surfaces on Wayland: the backend draws at 1.
LayerPlatform::LayerPlatform(UserLanguage language, std::unique_ptr<StartTheme> theme)
    : GtkPlatform(language, {}, std::move(theme)),
      writing_(WriteAllBeforeEachPass(gdk_display_get_default())) {
  workArea_ = std::make_unique<LayerWorkArea>(Measured().monitor, [this] { ScreenChanged(); });
  // The pad is placed from it at start.
  workArea_->WaitForSize();
  screenStale_ = true;
}

LayerPlatform::~LayerPlatform() {
  g_source_destroy(writing_);
  g_source_unref(writing_);
}

// The process that holds the session's lock runs the show: a lock in the session's runtime
// directory, named for the compositor's socket, held open for the rest of the process. The
// system gives it up when its holder ends, so a crashed show never blocks the next start.
bool LayerPlatform::ClaimDisplay() {
  std::string name = g_getenv("WAYLAND_DISPLAY") ? g_getenv("WAYLAND_DISPLAY") : "wayland-0";
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  const std::string path = std::string(g_get_user_runtime_dir()) + "/glimmerfall-" + name + ".lock";
  const int lock = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // Without a lock to take, the show runs rather than not at all.
  if (lock < 0) return true;
  if (flock(lock, LOCK_EX | LOCK_NB) == 0) return true;
  close(lock);
  return false;
}

std::unique_ptr<GtkPlatformWindow> LayerPlatform::NewWindow(gdi::HWND,
                                                            platform::WindowListener* listener) {
  return std::make_unique<LayerWindow>(listener, Measured().monitor, shown_);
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
