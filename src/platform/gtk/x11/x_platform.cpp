#include "platform/gtk/x11/x_platform.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include "platform/gtk/x11/x_connection.h"
#include "platform/gtk/x11/x_desktop_scale.h"
#include "platform/gtk/x11/x_platform_window.h"

namespace gtk_backend {

std::unique_ptr<XPlatform> XPlatform::Open(int* argc, char*** argv, UserLanguage language,
                                           std::unique_ptr<StartTheme> theme) {
  const std::optional<DesktopScale> scale = ConnectToX(argc, argv);
  if (!scale) return nullptr;
  return std::unique_ptr<XPlatform>(new XPlatform(language, *scale, std::move(theme)));
}

XPlatform::XPlatform(UserLanguage language, DesktopScale scale,
                     std::unique_ptr<StartTheme> theme)
    : GtkPlatform(language, scale, std::move(theme)) {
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
  // They leave the model before it goes.
  DestroyWindows();
  GdkScreen* screen = gdk_display_get_default_screen(display_);
  g_signal_handlers_disconnect_by_data(screen, this);
  gdk_window_remove_filter(gdk_screen_get_root_window(screen), OnRootEvent, this);
}

// The process that owns the display's Glimmerfall selection runs the show. The server gives
// the selection up when its owner ends, so a crashed show never blocks the next start.
bool XPlatform::ClaimDisplay() {
  Display* display = GDK_DISPLAY_XDISPLAY(display_);
  const Atom selection = XInternAtom(display, "_GLIMMERFALL_SHOW", False);
  // A window of our own to own it, never mapped; the server destroys it with the
  // connection.
  const ::Window owner =
      XCreateSimpleWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, 0, 0);
  // Looking and taking in one step: two starts at once must not both find it free.
  XGrabServer(display);
  const bool free = XGetSelectionOwner(display, selection) == None;
  if (free) XSetSelectionOwner(display, selection, owner, CurrentTime);
  XUngrabServer(display);
  XSync(display, False);
  if (!free) XDestroyWindow(display, owner);
  return free;
}

void XPlatform::ProcessPendingEvents() {
  surfaces_.Flush();
  GtkPlatform::ProcessPendingEvents();
}

int XPlatform::StartTimer(int intervalMs, std::function<void()> onTimer) {
  // A frame's shared surfaces reach X once, when its tick is over.
  return GtkPlatform::StartTimer(intervalMs, [this, onTimer = std::move(onTimer)] {
    const surfaces::SurfaceModel::Hold hold(surfaces_.Model());
    onTimer();
  });
}

void XPlatform::EndProcess(int status) {
  // What is still queued for the server goes out; nothing else runs.
  surfaces_.Flush();
  GtkPlatform::EndProcess(status);
}

std::unique_ptr<GtkPlatformWindow> XPlatform::NewWindow(gdi::HWND handle,
                                                        platform::WindowListener* listener) {
  return std::make_unique<XPlatformWindow>(handle, listener, surfaces_);
}

void XPlatform::Remeasured(MeasuredScreen& screen) {
  if (screen.originX != grid_.originX || screen.originY != grid_.originY) {
    grid_.originX = screen.originX;
    grid_.originY = screen.originY;
    surfaces_.SendAllAgain();
  }
  // Shared surfaces go anywhere on the root window, which starts left of and above the
  // primary monitor's corner where other monitors are.
  GdkScreen* gdkScreen = gdk_display_get_default_screen(display_);
  ::Screen* xscreen = GDK_SCREEN_XSCREEN(gdkScreen);
  surfaces_.Model().SetScreen({-screen.originX, -screen.originY,
                               WidthOfScreen(xscreen) - screen.originX,
                               HeightOfScreen(xscreen) - screen.originY});
}

void XPlatform::NestedLoopStarted() {
  nestedLoops_.push_back(std::make_unique<surfaces::SurfaceModel::NestedLoop>(surfaces_.Model()));
  surfaces_.Flush();
}

void XPlatform::NestedLoopEnded() { nestedLoops_.pop_back(); }

void XPlatform::StartCompleted() { surfaces_.KeepSpares(); }

// The listener may destroy windows: nothing is touched after the call.
void XPlatform::OnPress(const surfaces::Press& press, int button) {
  if (GtkPlatformWindow* window = Find(press.window)) {
    static_cast<XPlatformWindow*>(window)->Listener()->OnMousePress(button, press.x, press.y);
  }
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
  surfaces_.Model().ScaleChanged();
  ScreenChanged();
}

void XPlatform::OnCompositedChanged(GdkScreen*, gpointer self) {
  auto& platform = *static_cast<XPlatform*>(self);
  platform.surfaces_.FitVisuals();
  platform.toolTips_.Reapply();
}

}  // namespace gtk_backend
