#include "platform/gtk/x11/x_platform.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include "platform/gtk/x11/x_connection.h"
#include "platform/gtk/x11/x_desktop_scale.h"
#include "platform/gtk/x11/x_display_claim.h"
#include "platform/gtk/x11/x_platform_window.h"
#include "platform/gtk/x11/x_popup.h"

namespace gtk_backend {

std::unique_ptr<XPlatform> XPlatform::Open(int* argc, char*** argv, UserLanguage language) {
  const std::optional<DesktopScale> scale = ConnectToX(argc, argv);
  if (!scale) return nullptr;
  return std::unique_ptr<XPlatform>(new XPlatform(language, *scale));
}

XPlatform::XPlatform(UserLanguage language, DesktopScale scale)
    : GtkPlatform(language, scale) {
  dialogStacking_ = &belowDialog_;
  GdkScreen* screen = gdk_display_get_default_screen(display_);
  // A panel that appears or goes changes the work area, a property of the root window.
  GdkWindow* root = gdk_screen_get_root_window(screen);
  gdk_window_set_events(
      root, static_cast<GdkEventMask>(gdk_window_get_events(root) | GDK_PROPERTY_CHANGE_MASK));
  gdk_window_add_filter(root, OnRootEvent, this);
  workAreaAtom_ = gdk_x11_get_xatom_by_name_for_display(display_, "_NET_WORKAREA");
  g_signal_connect(screen, "composited-changed", G_CALLBACK(OnCompositedChanged), this);
}

XPlatform::~XPlatform() {
  // Their popups go before the stack that holds them.
  windows_.clear();
  GdkScreen* screen = gdk_display_get_default_screen(display_);
  g_signal_handlers_disconnect_by_data(screen, this);
  gdk_window_remove_filter(gdk_screen_get_root_window(screen), OnRootEvent, this);
}

bool XPlatform::ClaimDisplay() { return ClaimXDisplay(); }

void XPlatform::ProcessPendingEvents() {
  updates_.Flush();
  GtkPlatform::ProcessPendingEvents();
}

int XPlatform::StartTimer(int intervalMs, std::function<void()> onTimer) {
  // A frame's shared popups reach X once, when its tick is over.
  return GtkPlatform::StartTimer(intervalMs, [this, onTimer = std::move(onTimer)] {
    const PendingUpdates::SharedHold hold(updates_);
    onTimer();
  });
}

void XPlatform::EndProcess(int status) {
  // What is still queued for the server goes out; nothing else runs.
  updates_.Flush();
  GtkPlatform::EndProcess(status);
}

std::unique_ptr<GtkPlatformWindow> XPlatform::NewWindow(platform::WindowListener* listener) {
  return std::make_unique<XPlatformWindow>(listener, popups_, grid_);
}

void XPlatform::Remeasured(MeasuredScreen& screen) {
  grid_.originX = screen.originX;
  grid_.originY = screen.originY;
}

GdkFilterReturn XPlatform::OnRootEvent(GdkXEvent* event, GdkEvent*, gpointer self) {
  const auto* xevent = static_cast<XEvent*>(event);
  if (xevent->type == PropertyNotify) {
    auto& platform = *static_cast<XPlatform*>(self);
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

void XPlatform::ResourcesChanged() {
  const DesktopScale scale = RemeasureDesktopScale(display_, scale_);
  if (scale.pixels == scale_.pixels) return;
  scale_ = scale;
  grid_.scale = scale.pixels;
  gdk_screen_set_resolution(gdk_display_get_default_screen(display_), 96 * scale.text);
  for (const auto& [handle, window] : windows_) window->ApplyRegion();
  ScreenChanged();
}

std::vector<::Window> XPlatform::ShownXWindows() const {
  std::vector<::Window> shown;
  for (const XPopup* popup : popups_.Shared()) {
    if (popup->Mapped()) shown.push_back(popup->Xid());
  }
  for (const auto& [handle, window] : windows_) {
    const XPopup* popup = static_cast<const XPlatformWindow&>(*window).OwnPopup();
    if (popup && popup->Mapped()) shown.push_back(popup->Xid());
  }
  return shown;
}

void XPlatform::OnCompositedChanged(GdkScreen*, gpointer self) {
  auto& platform = *static_cast<XPlatform*>(self);
  std::vector<XPopup*> own;
  for (const auto& [handle, window] : platform.windows_) {
    if (XPopup* popup = static_cast<XPlatformWindow&>(*window).OwnPopup()) own.push_back(popup);
  }
  platform.popups_.FitVisuals(std::move(own));
  for (const auto& [handle, window] : platform.windows_) window->ApplyRegion();
  platform.toolTips_.Reapply();
}

}  // namespace gtk_backend
