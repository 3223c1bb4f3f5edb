/*
 * Carries out the parts of the platform that the X11 and Wayland routes share, on top of GTK's
 * main loop. Window calls look the handle up in one map and pass on to the window found there; an
 * unknown handle is ignored. Work that need not precede the first picture waits in CompleteStart,
 * run from the first idle pass or by the first nested loop. Events, timers, stop signals and
 * screen changes each make this platform's gdi context current before they reach the program. The
 * screen is measured lazily, behind a stale flag.
 */
#include "platform/gtk/gtk_platform.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "platform/gtk/common/font_aliases.h"
#include "platform/gtk/common/gtk_modal_dialog.h"
#include "platform/gtk/common/gtk_popup_menu.h"
#include "platform/gtk/common/message_box.h"
#include "platform/gtk/common/pixbuf.h"
#include "platform/gtk/display_route.h"
#include "platform/gtk/wayland/layer_platform.h"
#include "platform/gtk/x11/x_platform.h"

namespace gtk_backend {

std::unique_ptr<GtkPlatform> GtkPlatform::Open(int* argc, char*** argv) {
  const UserLanguage language = UserLanguage::FromEnvironment();
  auto theme = std::make_unique<StartTheme>();
  // Nothing here draws with OpenGL; probing for it loads a software renderer of some
  // 50 MB into every instance.
  g_setenv("GDK_GL", "disable", TRUE);
  // Any answer but kWithLayerShell takes the X route, a Wayland session without a layer shell
  // included.
  if (FindWaylandSession() == WaylandSession::kWithLayerShell) {
    return LayerPlatform::Open(argc, argv, language, std::move(theme));
  }
  return XPlatform::Open(argc, argv, language, std::move(theme));
}

GtkPlatform::GtkPlatform(UserLanguage language, DesktopScale scale,
                         std::unique_ptr<StartTheme> theme)
    : display_(gdk_display_get_default()),
      scale_(scale),
      language_(language),
      startTheme_(std::move(theme)) {
  GdkScreen* screen = gdk_display_get_default_screen(display_);
  g_signal_connect(screen, "monitors-changed", G_CALLBACK(OnScreenChanged), this);
  g_signal_connect(screen, "size-changed", G_CALLBACK(OnScreenChanged), this);
  // Presses, close requests and the rest reach the program from GTK's event handler:
  // the gdi calls it makes are this platform's, whatever else in the process made its own
  // current last.
  gdk_event_handler_set(OnEvent, this, nullptr);
  // A closed terminal session (SIGHUP) ends the program as SIGTERM and SIGINT do. SIGQUIT
  // keeps its default, a core dump on request; the server removes a dead client's windows.
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) g_unix_signal_add(signal, OnStopSignal, this);
}

GtkPlatform::~GtkPlatform() {
  // Events may still arrive once this object is gone, so dispatch goes back to GTK's plain
  // handler, which needs no platform pointer.
  gdk_event_handler_set([](GdkEvent* event, gpointer) { gtk_main_do_event(event); }, nullptr,
                        nullptr);
  g_signal_handlers_disconnect_by_data(gdk_display_get_default_screen(display_), this);
  // Each call removes one source at most and returns false when none is left. The loop thus clears
  // the three signal sources, and the start's idle source if it has not run yet.
  while (g_source_remove_by_user_data(this)) {
  }
}

platform::ScreenMetrics GtkPlatform::Screen() { return Measured().metrics; }

double GtkPlatform::ClockSeconds() {
  // Whole seconds since local midnight: 01:02:03 gives 3600 + 120 + 3 = 3723.
  GDateTime* now = g_date_time_new_now_local();
  const double seconds = g_date_time_get_hour(now) * 3600.0 + g_date_time_get_minute(now) * 60.0 +
                         g_date_time_get_seconds(now);
  g_date_time_unref(now);
  return seconds;
}

gdi::HWND GtkPlatform::CreateWindow(platform::WindowListener* listener) {
  // Handles count up from 1 and are not reused, so a stale handle finds nothing instead of a newer
  // window.
  const gdi::HWND handle{++lastHandle_};
  windows_.emplace(handle, NewWindow(handle, listener));
  return handle;
}

void GtkPlatform::DestroyWindow(gdi::HWND window) {
  // The tooltips are told while the window still exists; the erase below destroys it.
  if (GtkPlatformWindow* platformWindow = Find(window)) toolTips_.Forget(*platformWindow);
  windows_.erase(window);
}

void GtkPlatform::SetWindowName(gdi::HWND window, const std::string& name) {
  if (GtkPlatformWindow* platformWindow = Find(window)) platformWindow->SetName(name);
}

void GtkPlatform::SetBounds(gdi::HWND window, int x, int y, int width, int height) {
  GtkPlatformWindow* platformWindow = Find(window);
  if (!platformWindow) return;
  // Placed by the screen as measured now.
  Measured();
  platformWindow->SetBounds(x, y, width, height);
}

void GtkPlatform::SetVisible(gdi::HWND window, bool visible) {
  if (GtkPlatformWindow* platformWindow = Find(window)) platformWindow->SetVisible(visible);
}

void GtkPlatform::SetBackground(gdi::HWND window, std::uint32_t colour) {
  if (GtkPlatformWindow* platformWindow = Find(window)) platformWindow->SetBackground(colour);
}

void GtkPlatform::SetBackBuffer(gdi::HWND window, gdi::HDC surface) {
  if (GtkPlatformWindow* platformWindow = Find(window)) platformWindow->SetBackBuffer(surface);
}

void GtkPlatform::Invalidate(gdi::HWND window) {
  if (GtkPlatformWindow* platformWindow = Find(window)) platformWindow->Invalidate();
}

void GtkPlatform::SetIcon(gdi::HWND window, const platform::Icon& icon) {
  GtkPlatformWindow* platformWindow = Find(window);
  if (!platformWindow) return;
  if (GdkPixbuf* pixbuf = PixbufFromPixels(icon.width, icon.height, icon.pixels)) {
    // The GTK window takes its own reference to the icon, so ours is dropped right after.
    gtk_window_set_icon(platformWindow->OwnSurfaceWindow(), pixbuf);
    g_object_unref(pixbuf);
  }
}

void GtkPlatform::SetToolTip(gdi::HWND window, const std::string& text) {
  if (GtkPlatformWindow* platformWindow = Find(window)) toolTips_.Set(*platformWindow, text);
}

void GtkPlatform::Run() {
  // Default idle priority ranks below GTK's resizing and redrawing, so windows already shown are
  // laid out and drawn before the rest of the start runs.
  g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, OnStartShown, this, nullptr);
  gtk_main();
}

void GtkPlatform::CompleteStart() {
  // The theme pointer doubles as the flag for a start not yet completed.
  if (!startTheme_) return;
  // The pad reaches the server before the rest is made.
  gdk_display_flush(display_);
  startTheme_->LoadDesktopTheme();
  // Cleared before the steps below, so a call to CompleteStart made from within them returns at
  // once.
  startTheme_.reset();
  LoadFontAliases();
  StartCompleted();
  startToolTips_.reset();
}

gboolean GtkPlatform::OnStartShown(gpointer self) {
  static_cast<GtkPlatform*>(self)->CompleteStart();
  return G_SOURCE_REMOVE;
}

void GtkPlatform::ProcessPendingEvents() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

int GtkPlatform::StartTimer(int intervalMs, std::function<void()> onTimer) {
  return timers_.Start(intervalMs, [this, onTimer = std::move(onTimer)] {
    // Timer callbacks do not pass through OnEvent, so they make the context current themselves.
    gdi_.MakeCurrent();
    onTimer();
  });
}

void GtkPlatform::StopTimer(int timerId) { timers_.Stop(timerId); }

// The member initialiser takes this loop's tooltip hold before CompleteStart lets go of the
// start's, so there is no gap between the two.
GtkPlatform::NestedLoop::NestedLoop(GtkPlatform& platform)
    : platform_(platform), toolTips_(platform.toolTips_) {
  // A menu, dialog or message box opened before the start was complete completes it.
  platform_.CompleteStart();
  platform_.NestedLoopStarted();
}

// The route hears of the end while the tooltip hold still stands; members are destroyed after this
// body.
GtkPlatform::NestedLoop::~NestedLoop() { platform_.NestedLoopEnded(); }

int GtkPlatform::PopupMenu(gdi::HWND owner, const std::vector<platform::MenuItem>& items) {
  GtkPlatformWindow* platformWindow = Find(owner);
  const NestedLoop loop(*this);
  // An unknown owner still gets its menu, with a null parent. The loop guard lives until the
  // choice has been returned.
  return RunPopupMenu(platformWindow ? platformWindow->OwnSurfaceWindow() : nullptr, items,
                      nestedScreenChange_);
}

int GtkPlatform::RunModalDialog(const platform::DialogLayout& dialog) {
  const NestedLoop loop(*this);
  // The namespace is spelled out because the bare name would find this member function instead.
  return gtk_backend::RunModalDialog(dialog, scale_.text, nestedScreenChange_, dialogStacking_);
}

void GtkPlatform::MessageBox(const std::string& caption, const std::string& text) {
  const NestedLoop loop(*this);
  RunMessageBox(caption, text);
}

std::string GtkPlatform::InUserLanguage(const std::string& text) { return language_.Text(text); }

void GtkPlatform::EndProcess(int status) {
  gdk_display_flush(display_);
  // _exit runs no destructors or exit handlers and writes out no stdio buffers, so requests and
  // output still queued are sent first.
  std::fflush(nullptr);
  _exit(status);
}

std::unique_ptr<gdi_pixman::Region>* GtkPlatform::WindowRegionOf(gdi::HWND window) {
  GtkPlatformWindow* platformWindow = Find(window);
  return platformWindow ? &platformWindow->RegionSlot() : nullptr;
}

int GtkPlatform::WindowRegionCount() const {
  int count = 0;
  // Each comparison adds 1 or 0: three windows, two of them with a region, count 2.
  for (const auto& [handle, window] : windows_) count += window->Region() != nullptr;
  return count;
}

void GtkPlatform::OnWindowRegionChanged(gdi::HWND window, bool) {
  if (GtkPlatformWindow* platformWindow = Find(window)) platformWindow->ApplyRegion();
}

void GtkPlatform::DestroyWindows() {
  // The tooltips let go of every window before the map destroys them.
  for (const auto& [handle, window] : windows_) toolTips_.Forget(*window);
  windows_.clear();
}

GtkPlatformWindow* GtkPlatform::Find(gdi::HWND window) {
  const auto found = windows_.find(window);
  return found == windows_.end() ? nullptr : found->second.get();
}

const MeasuredScreen& GtkPlatform::Measured() {
  if (screenStale_) {
    screen_ = MeasureScreen(display_, scale_.pixels);
    // The route gets the stored measurement by reference, so what it changes is what every later
    // caller reads until the next screen change.
    Remeasured(screen_);
    screenStale_ = false;
  }
  return screen_;
}

void GtkPlatform::ScreenChanged() {
  gdi_.MakeCurrent();
  // Marked stale before the listeners run, so one that asks for the screen gets the new
  // measurements. Several changes with no question in between cost one measurement.
  screenStale_ = true;
  if (screenListener_) screenListener_->OnScreenChanged();
  if (nestedScreenChange_) nestedScreenChange_();
}

// A new screen size, or monitors added, removed, resized or made primary.
void GtkPlatform::OnScreenChanged(GdkScreen*, gpointer self) {
  static_cast<GtkPlatform*>(self)->ScreenChanged();
}

void GtkPlatform::OnEvent(GdkEvent* event, gpointer self) {
  static_cast<GtkPlatform*>(self)->gdi_.MakeCurrent();
  gtk_main_do_event(event);
}

gboolean GtkPlatform::OnStopSignal(gpointer self) {
  auto& platform = *static_cast<GtkPlatform*>(self);
  platform.gdi_.MakeCurrent();
  // With no listener the process ends here; EndProcess does not return, so the null pointer is not
  // used below.
  if (!platform.stopListener_) platform.EndProcess(0);
  platform.stopListener_->OnStopRequest();
  // The source stays installed, so a repeated signal is reported too.
  return G_SOURCE_CONTINUE;
}

}  // namespace gtk_backend
