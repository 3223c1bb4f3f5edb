// The platform on a Linux desktop: GTK 3 on X11, or on a Wayland compositor's layer shell.
#pragma once

#include <X11/X.h>
#include <gdk/gdk.h>

#include <map>
#include <memory>

#include "platform/gdi_pixman/gdi_pixman.h"
#include "platform/gtk/device_grid.h"
#include "platform/gtk/display_route.h"
#include "platform/gtk/layer_work_area.h"
#include "platform/gtk/pending_updates.h"
#include "platform/gtk/popup_stack.h"
#include "platform/gtk/shaped_window.h"
#include "platform/gtk/screen_change_watch.h"
#include "platform/gtk/screen_metrics.h"
#include "platform/gtk/timers.h"
#include "platform/gtk/tool_tips.h"
#include "platform/gtk/user_language.h"
#include "platform/platform.h"

namespace gtk_backend {

class GtkPlatform : public platform::Platform, private gdi_pixman::WindowHost {
 public:
  // Loads the font aliases and connects to the display; null when there is none.
  // Call once, before anything else uses GTK. Texts are shown in the user's language.
  static std::unique_ptr<GtkPlatform> Open(int* argc, char*** argv);
  ~GtkPlatform() override;
  GtkPlatform(const GtkPlatform&) = delete;
  GtkPlatform& operator=(const GtkPlatform&) = delete;

  platform::ScreenMetrics Screen() override;
  void SetScreenListener(platform::ScreenListener* listener) override { screenListener_ = listener; }
  double ClockSeconds() override;

  gdi::HWND CreateWindow(platform::WindowListener* listener) override;
  void DestroyWindow(gdi::HWND window) override;
  void SetWindowName(gdi::HWND window, const std::string& name) override;
  void SetBounds(gdi::HWND window, int x, int y, int width, int height) override;
  void SetVisible(gdi::HWND window, bool visible) override;
  void SetBackground(gdi::HWND window, std::uint32_t colour) override;
  void SetBackBuffer(gdi::HWND window, gdi::HDC surface) override;
  void Invalidate(gdi::HWND window) override;
  void SetIcon(gdi::HWND window, const platform::Icon& icon) override;
  void SetToolTip(gdi::HWND window, const std::string& text) override;

  void Run() override;
  void ProcessPendingEvents() override;

  int StartTimer(int intervalMs, std::function<void()> onTimer) override;
  void StopTimer(int timerId) override;

  int PopupMenu(gdi::HWND owner, const std::vector<platform::MenuItem>& items) override;
  int RunModalDialog(const platform::DialogLayout& dialog) override;
  void MessageBox(const std::string& caption, const std::string& text) override;
  std::string InUserLanguage(const std::string& text) override;

  [[noreturn]] void EndProcess(int status) override;

 private:
  GtkPlatform(const DisplayConnection& connection, UserLanguage language);

  // What a menu's or a dialog's own loop holds back while it runs.
  struct NestedLoop {
    explicit NestedLoop(GtkPlatform& platform)
        : updates(platform.updates_), toolTips(platform.toolTips_) {}
    const PendingUpdates::NestedLoop updates;
    const ToolTips::Hold toolTips;
  };

  // gdi_pixman::WindowHost
  std::unique_ptr<gdi_pixman::Region>* WindowRegionOf(gdi::HWND window) override;
  int WindowRegionCount() const override;
  void OnWindowRegionChanged(gdi::HWND window, bool redraw) override;

  ShapedWindow* Find(gdi::HWND window);
  const MeasuredScreen& Measured();
  // The screen is measured again when next asked for, and the listener hears of it.
  void ScreenChanged();
  // The desktop's resources changed: at a new scale every window is placed and shaped on
  // the new grid, and the listener hears of it.
  void ResourcesChanged();
  static GdkFilterReturn OnRootEvent(GdkXEvent* event, GdkEvent*, gpointer self);
  static void OnScreenChanged(GdkScreen*, gpointer self);
  static void OnCompositedChanged(GdkScreen*, gpointer self);
  static void OnEvent(GdkEvent* event, gpointer self);
  static gboolean OnStopSignal(gpointer self);

  DisplayRoute route_;
  UserLanguage language_;
  ToolTips toolTips_;
  DesktopScale scale_;
  GdkDisplay* display_;
  gdi_pixman::GdiContext gdi_{*this};
  PendingUpdates updates_;
  // X11: the primary monitor's corner and scale, which every window is placed on.
  DeviceGrid grid_{scale_.pixels};
  PopupStack popups_{updates_, grid_};
  std::map<gdi::HWND, std::unique_ptr<ShapedWindow>> windows_;
  std::intptr_t lastHandle_ = 0;
  gdi::HWND firstWindow_{0};
  Timers timers_;
  // Measuring asks the server; the toolkit asks for the screen all the time.
  MeasuredScreen screen_;
  bool screenStale_ = true;
  platform::ScreenListener* screenListener_ = nullptr;
  // What the open menu or dialog does when the screen changes.
  ScreenChangeHandler nestedScreenChange_;
  // X11: the root window's property that changes with the work area.
  Atom workAreaAtom_ = None;
  // On the layer shell: the toolkit's screen, what the session's panels leave.
  std::unique_ptr<LayerWorkArea> workArea_;
};

}  // namespace gtk_backend
