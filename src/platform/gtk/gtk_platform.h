// The platform on a Linux desktop: GTK 3 on one of two routes, chosen once where the display
// is connected, X11 (x11/) or a Wayland compositor's layer shell (wayland/). What both share
// is here and in common/.
#pragma once

#include <gdk/gdk.h>

#include <map>
#include <memory>
#include <optional>

#include "platform/gdi_pixman/gdi_pixman.h"
#include "platform/gtk/common/desktop_scale.h"
#include "platform/gtk/common/gtk_platform_window.h"
#include "platform/gtk/common/screen_change_watch.h"
#include "platform/gtk/common/screen_metrics.h"
#include "platform/gtk/common/start_theme.h"
#include "platform/gtk/common/timers.h"
#include "platform/gtk/common/tool_tips.h"
#include "platform/gtk/common/user_language.h"
#include "platform/platform.h"

namespace gtk_backend {

class DialogStacking;

class GtkPlatform : public platform::Platform, private gdi_pixman::WindowHost {
 public:
  // Connects to the display on its route; null when there is none. Call once, before
  // anything else uses GTK. Texts are shown in the user's language.
  static std::unique_ptr<GtkPlatform> Open(int* argc, char*** argv);
  ~GtkPlatform() override;
  GtkPlatform(const GtkPlatform&) = delete;
  GtkPlatform& operator=(const GtkPlatform&) = delete;

  // One show per display: takes the claim for the rest of the process when nobody holds
  // it; false when another process does.
  virtual bool ClaimDisplay() = 0;

  platform::ScreenMetrics Screen() override;
  void SetScreenListener(platform::ScreenListener* listener) override { screenListener_ = listener; }
  void SetStopListener(platform::StopListener* listener) override { stopListener_ = listener; }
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

 protected:
  GtkPlatform(UserLanguage language, DesktopScale scale, std::unique_ptr<StartTheme> theme);

  // The route's own kind of platform window, hidden.
  virtual std::unique_ptr<GtkPlatformWindow> NewWindow(gdi::HWND handle,
                                                       platform::WindowListener* listener) = 0;
  // The screen has just been measured: the route places by it, and may say what the
  // toolkit is to see of it.
  virtual void Remeasured(MeasuredScreen& screen) = 0;
  // A menu's or a dialog's own loop starts, and has ended.
  virtual void NestedLoopStarted() {}
  virtual void NestedLoopEnded() {}
  // The launch pad is on screen, or a menu or a box is about to open first: the route makes
  // what it put off.
  virtual void StartCompleted() {}

  GtkPlatformWindow* Find(gdi::HWND window);
  const MeasuredScreen& Measured();
  // The screen is measured again when next asked for, and the listener hears of it.
  void ScreenChanged();
  // Every window goes now, its tooltip forgotten: for a route whose windows must go before
  // what shows them.
  void DestroyWindows();

  GdkDisplay* const display_;
  DesktopScale scale_;
  ToolTips toolTips_;
  std::map<gdi::HWND, std::unique_ptr<GtkPlatformWindow>> windows_;
  bool screenStale_ = true;
  // What keeps the program's windows below an open dialog; null where nothing has to.
  DialogStacking* dialogStacking_ = nullptr;

 private:
  // What the launch pad does not need to be seen is made once it is, or first when a menu
  // or a box is to open: the desktop's theme, the font aliases, the route's spares; and
  // tooltips show from then on. Nothing the second time.
  void CompleteStart();
  static gboolean OnStartShown(gpointer self);

  // What a menu's or a dialog's own loop holds back while it runs.
  class NestedLoop {
   public:
    explicit NestedLoop(GtkPlatform& platform);
    ~NestedLoop();
    NestedLoop(const NestedLoop&) = delete;
    NestedLoop& operator=(const NestedLoop&) = delete;

   private:
    GtkPlatform& platform_;
    const ToolTips::Hold toolTips_;
  };

  // gdi_pixman::WindowHost
  std::unique_ptr<gdi_pixman::Region>* WindowRegionOf(gdi::HWND window) override;
  int WindowRegionCount() const override;
  void OnWindowRegionChanged(gdi::HWND window, bool redraw) override;

  static void OnScreenChanged(GdkScreen*, gpointer self);
  static void OnEvent(GdkEvent* event, gpointer self);
  static gboolean OnStopSignal(gpointer self);

  UserLanguage language_;
  // Till the start is complete.
  std::unique_ptr<StartTheme> startTheme_;
  // Till the start is complete; let go before the windows whose tooltips it switches on.
  std::optional<ToolTips::Hold> startToolTips_{std::in_place, toolTips_};
  gdi_pixman::GdiContext gdi_{*this};
  std::intptr_t lastHandle_ = 0;
  Timers timers_;
  // Measuring asks the server; the toolkit asks for the screen all the time.
  MeasuredScreen screen_;
  platform::ScreenListener* screenListener_ = nullptr;
  platform::StopListener* stopListener_ = nullptr;
  // What the open menu or dialog does when the screen changes.
  ScreenChangeHandler nestedScreenChange_;
};

}  // namespace gtk_backend
