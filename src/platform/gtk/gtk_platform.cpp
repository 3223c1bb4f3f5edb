#include "platform/gtk/gtk_platform.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "platform/gtk/font_aliases.h"
#include "platform/gtk/gtk_modal_dialog.h"
#include "platform/gtk/gtk_native_window.h"
#include "platform/gtk/gtk_popup_menu.h"
#include "platform/gtk/x_popup.h"
#include "platform/gtk/layer_window.h"
#include "platform/gtk/message_box.h"
#include "platform/gtk/pixbuf.h"

namespace gtk_backend {

std::unique_ptr<GtkPlatform> GtkPlatform::Open(int* argc, char*** argv) {
  const UserLanguage language = UserLanguage::FromEnvironment();
  LoadFontAliases();
  const std::optional<DisplayConnection> connection = ConnectToDisplay(argc, argv);
  if (!connection) return nullptr;
  return std::unique_ptr<GtkPlatform>(new GtkPlatform(*connection, language));
}

GtkPlatform::GtkPlatform(const DisplayConnection& connection, UserLanguage language)
    : route_(connection.route), language_(language), scale_(connection.scale), display_(gdk_display_get_default()) {
  GdkScreen* screen = gdk_display_get_default_screen(display_);
  g_signal_connect(screen, "monitors-changed", G_CALLBACK(OnScreenChanged), this);
  g_signal_connect(screen, "size-changed", G_CALLBACK(OnScreenChanged), this);
  if (route_ == DisplayRoute::kX11) {
    // A panel that appears or goes changes the work area, a property of the root window.
    GdkWindow* root = gdk_screen_get_root_window(screen);
    gdk_window_set_events(
        root, static_cast<GdkEventMask>(gdk_window_get_events(root) | GDK_PROPERTY_CHANGE_MASK));
    gdk_window_add_filter(root, OnRootEvent, this);
    workAreaAtom_ = gdk_x11_get_xatom_by_name_for_display(display_, "_NET_WORKAREA");
    g_signal_connect(screen, "composited-changed", G_CALLBACK(OnCompositedChanged), this);
  } else {
    workArea_ = std::make_unique<LayerWorkArea>(Measured().monitor, [this] { ScreenChanged(); });
    // The pad is placed from it at start.
    workArea_->WaitForSize();
    screenStale_ = true;
  }

  // Presses, close requests and the rest reach the program from GTK's event handler:
  // the gdi calls it makes are this platform's, whatever else in the process made its own
  // current last.
  gdk_event_handler_set(OnEvent, this, nullptr);

  // A closed terminal session (SIGHUP) ends the program as SIGTERM and SIGINT do. SIGQUIT
  // keeps its default, a core dump on request; the X server removes a dead client's windows.
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) g_unix_signal_add(signal, OnStopSignal, this);
}

GtkPlatform::~GtkPlatform() {
  gdk_event_handler_set([](GdkEvent* event, gpointer) { gtk_main_do_event(event); }, nullptr,
                        nullptr);
  GdkScreen* screen = gdk_display_get_default_screen(display_);
  g_signal_handlers_disconnect_by_data(screen, this);
  if (route_ == DisplayRoute::kX11) {
    gdk_window_remove_filter(gdk_screen_get_root_window(screen), OnRootEvent, this);
  }
  while (g_source_remove_by_user_data(this)) {
  }
}

platform::ScreenMetrics GtkPlatform::Screen() { return Measured().metrics; }

double GtkPlatform::ClockSeconds() {
  GDateTime* now = g_date_time_new_now_local();
  const double seconds = g_date_time_get_hour(now) * 3600.0 + g_date_time_get_minute(now) * 60.0 +
                         g_date_time_get_seconds(now);
  g_date_time_unref(now);
  return seconds;
}

gdi::HWND GtkPlatform::CreateWindow(platform::WindowListener* listener) {
  const gdi::HWND handle{++lastHandle_};
  if (route_ == DisplayRoute::kWaylandLayers) {
    windows_.emplace(handle, std::make_unique<LayerWindow>(listener, Measured().monitor));
  } else {
    windows_.emplace(handle, std::make_unique<NativeWindow>(listener, popups_, grid_));
  }
  if (firstWindow_ == gdi::HWND{0}) firstWindow_ = handle;
  return handle;
}

void GtkPlatform::DestroyWindow(gdi::HWND window) {
  if (ShapedWindow* native = Find(window)) toolTips_.Forget(*native);
  windows_.erase(window);
}

void GtkPlatform::SetWindowName(gdi::HWND window, const std::string& name) {
  if (ShapedWindow* native = Find(window)) native->SetName(name);
}

void GtkPlatform::SetBounds(gdi::HWND window, int x, int y, int width, int height) {
  ShapedWindow* native = Find(window);
  if (!native) return;
  // X places on the primary monitor's grid; a layer surface from its own monitor's corner.
  Measured();
  native->SetBounds(x, y, width, height);
}

void GtkPlatform::SetVisible(gdi::HWND window, bool visible) {
  if (ShapedWindow* native = Find(window)) native->SetVisible(visible);
}

void GtkPlatform::SetBackground(gdi::HWND window, std::uint32_t colour) {
  if (ShapedWindow* native = Find(window)) native->SetBackground(colour);
}

void GtkPlatform::SetBackBuffer(gdi::HWND window, gdi::HDC surface) {
  if (ShapedWindow* native = Find(window)) native->SetBackBuffer(surface);
}

void GtkPlatform::Invalidate(gdi::HWND window) {
  if (ShapedWindow* native = Find(window)) native->Invalidate();
}

void GtkPlatform::SetIcon(gdi::HWND window, const platform::Icon& icon) {
  ShapedWindow* native = Find(window);
  if (!native) return;
  if (GdkPixbuf* pixbuf = PixbufFromPixels(icon.width, icon.height, icon.pixels)) {
    gtk_window_set_icon(native->Window(), pixbuf);
    g_object_unref(pixbuf);
  }
}

void GtkPlatform::SetToolTip(gdi::HWND window, const std::string& text) {
  if (ShapedWindow* native = Find(window)) toolTips_.Set(*native, text);
}

void GtkPlatform::Run() { gtk_main(); }

void GtkPlatform::ProcessPendingEvents() {
  updates_.Flush();
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

int GtkPlatform::StartTimer(int intervalMs, std::function<void()> onTimer) {
  // A frame's shared popups reach X once, when its tick is over.
  return timers_.Start(intervalMs, [this, onTimer = std::move(onTimer)] {
    gdi_.MakeCurrent();
    const PendingUpdates::SharedHold hold(updates_);
    onTimer();
  });
}

void GtkPlatform::StopTimer(int timerId) { timers_.Stop(timerId); }

int GtkPlatform::PopupMenu(gdi::HWND owner, const std::vector<platform::MenuItem>& items) {
  ShapedWindow* native = Find(owner);
  const NestedLoop loop(*this);
  return RunPopupMenu(native ? native->Window() : nullptr, items, nestedScreenChange_);
}

int GtkPlatform::RunModalDialog(const platform::DialogLayout& dialog) {
  // A layer surface can be no dialog's parent, and the overlay layer stays above every
  // window anyway: there the box opens at the centre, clear of the pad.
  ShapedWindow* pad = route_ == DisplayRoute::kX11 ? Find(firstWindow_) : nullptr;
  const NestedLoop loop(*this);
  return gtk_backend::RunModalDialog(dialog, pad ? pad->Window() : nullptr, scale_.text,
                                     nestedScreenChange_);
}

void GtkPlatform::MessageBox(const std::string& caption, const std::string& text) {
  const NestedLoop loop(*this);
  RunMessageBox(caption, text);
}

std::string GtkPlatform::InUserLanguage(const std::string& text) { return language_.Text(text); }

void GtkPlatform::EndProcess(int status) {
  // What is still queued for the server goes out; nothing else runs.
  updates_.Flush();
  gdk_display_flush(display_);
  std::fflush(nullptr);
  _exit(status);
}

std::unique_ptr<gdi_pixman::Region>* GtkPlatform::WindowRegionOf(gdi::HWND window) {
  ShapedWindow* native = Find(window);
  return native ? &native->RegionSlot() : nullptr;
}

int GtkPlatform::WindowRegionCount() const {
  int count = 0;
  for (const auto& [handle, window] : windows_) count += window->Region() != nullptr;
  return count;
}

void GtkPlatform::OnWindowRegionChanged(gdi::HWND window, bool) {
  if (ShapedWindow* native = Find(window)) native->ApplyRegion();
}

ShapedWindow* GtkPlatform::Find(gdi::HWND window) {
  const auto found = windows_.find(window);
  return found == windows_.end() ? nullptr : found->second.get();
}

const MeasuredScreen& GtkPlatform::Measured() {
  if (screenStale_) {
    screen_ = MeasureScreen(display_, scale_.pixels);
    grid_.originX = screen_.originX;
    grid_.originY = screen_.originY;
    if (const std::optional<AreaSize> area = workArea_ ? workArea_->Size() : std::nullopt) {
      platform::ScreenMetrics& metrics = screen_.metrics;
      metrics.width = area->width;
      metrics.height = area->height;
      metrics.cyFullScreen += area->height - metrics.workAreaHeight;
      metrics.workAreaHeight = area->height;
      // Layer surfaces are placed from the work area's corner: it is the toolkit's screen.
      metrics.workAreaTop = 0;
    }
    screenStale_ = false;
  }
  return screen_;
}

void GtkPlatform::ScreenChanged() {
  gdi_.MakeCurrent();
  screenStale_ = true;
  if (screenListener_) screenListener_->OnScreenChanged();
  if (nestedScreenChange_) nestedScreenChange_();
}

GdkFilterReturn GtkPlatform::OnRootEvent(GdkXEvent* event, GdkEvent*, gpointer self) {
  const auto* xevent = static_cast<XEvent*>(event);
  if (xevent->type == PropertyNotify) {
    auto& platform = *static_cast<GtkPlatform*>(self);
    if (xevent->xproperty.atom == platform.workAreaAtom_) {
      platform.ScreenChanged();
    } else if (xevent->xproperty.atom == XA_RESOURCE_MANAGER) {
      platform.ResourcesChanged();
    } else {
      platform.screenStale_ = true;
    }
  }
  return GDK_FILTER_CONTINUE;
}

void GtkPlatform::ResourcesChanged() {
  const DesktopScale scale = RemeasureDesktopScale(display_, scale_);
  if (scale.pixels == scale_.pixels) return;
  scale_ = scale;
  grid_.scale = scale.pixels;
  gdk_screen_set_resolution(gdk_display_get_default_screen(display_), 96 * scale.text);
  for (const auto& [handle, window] : windows_) window->ApplyRegion();
  ScreenChanged();
}

// A new screen size, or monitors added, removed, resized or made primary.
void GtkPlatform::OnScreenChanged(GdkScreen*, gpointer self) {
  static_cast<GtkPlatform*>(self)->ScreenChanged();
}

void GtkPlatform::OnCompositedChanged(GdkScreen*, gpointer self) {
  auto& platform = *static_cast<GtkPlatform*>(self);
  std::vector<XPopup*> own;
  for (const auto& [handle, window] : platform.windows_) {
    if (XPopup* popup = static_cast<NativeWindow&>(*window).OwnPopup()) own.push_back(popup);
  }
  platform.popups_.FitVisuals(std::move(own));
  for (const auto& [handle, window] : platform.windows_) window->ApplyRegion();
  platform.toolTips_.Reapply();
}

// The platform interface has no way to ask for the orderly exit, so a stop signal asks the
// first window made, the launch pad, to close: that is the system closing the program.
void GtkPlatform::OnEvent(GdkEvent* event, gpointer self) {
  static_cast<GtkPlatform*>(self)->gdi_.MakeCurrent();
  gtk_main_do_event(event);
}

gboolean GtkPlatform::OnStopSignal(gpointer self) {
  auto& platform = *static_cast<GtkPlatform*>(self);
  platform.gdi_.MakeCurrent();
  if (ShapedWindow* pad = platform.Find(platform.firstWindow_)) {
    pad->Listener()->OnCloseRequest();
  } else {
    platform.EndProcess(0);
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace gtk_backend
