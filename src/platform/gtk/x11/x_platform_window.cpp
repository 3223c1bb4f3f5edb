#include "platform/gtk/x11/x_platform_window.h"

#include <algorithm>

#include "platform/gtk/x11/popup_stack.h"
#include "platform/gtk/x11/x_popup.h"

namespace gtk_backend {

XPlatformWindow::XPlatformWindow(platform::WindowListener* listener, PopupStack& stack,
                           const DeviceGrid& grid)
    : listener_(listener), stack_(stack), grid_(grid) {
  stack_.Prepare();
}

XPlatformWindow::~XPlatformWindow() {
  if (shownIn_) stack_.Hide(*this, *shownIn_);
  if (own_) stack_.Forget(*own_);
}

GtkWindow* XPlatformWindow::TakeOwnSurface() {
  if (!own_) {
    XPopup* shared = shownIn_;
    shownIn_ = nullptr;
    if (shared) stack_.Hide(*this, *shared);
    own_ = stack_.NewOwnPopup(*this);
    if (shared) shownIn_ = &stack_.Show(*this);
  }
  return own_->Window();
}

GtkWindow* XPlatformWindow::SurfaceWindow() const {
  const XPopup* popup = shownIn_ ? shownIn_ : own_.get();
  return popup ? popup->Window() : nullptr;
}

void XPlatformWindow::SetName(const std::string& name) {
  name_ = name;
  if (own_) own_->SetName(name);
}

void XPlatformWindow::SetBounds(int x, int y, int width, int height) {
  x_ = x;
  y_ = y;
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  Reshaped();
}

void XPlatformWindow::SetVisible(bool visible) {
  if (visible == (shownIn_ != nullptr)) return;
  if (visible) {
    shownIn_ = &stack_.Show(*this);
  } else {
    XPopup* popup = shownIn_;
    shownIn_ = nullptr;
    stack_.Hide(*this, *popup);
  }
}

void XPlatformWindow::SetBackground(gdi::COLORREF colour) {
  if (colour == background_) return;
  background_ = colour;
  Repainted();
}

void XPlatformWindow::SetBackBuffer(gdi::HDC surface) {
  backBuffer_ = surface;
  // A picture is shown by a popup of the window's own.
  if (surface != gdi::kNoDC) TakeOwnSurface();
  Repainted();
}

void XPlatformWindow::Invalidate() { Repainted(); }

void XPlatformWindow::ApplyRegion() { Reshaped(); }

void XPlatformWindow::Reshaped() {
  if (XPopup* popup = shownIn_ ? shownIn_ : own_.get()) popup->Reshape();
}

void XPlatformWindow::Repainted() {
  if (XPopup* popup = shownIn_ ? shownIn_ : own_.get()) popup->Repaint();
}

}  // namespace gtk_backend
