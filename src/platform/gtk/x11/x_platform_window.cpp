/*
 * Hands every change of a platform window to the surface model under the window's handle, keeping
 * only its own surface's id and a reused list of shape boxes. The window is known to the model
 * from constructor to destructor.
 */
#include "platform/gtk/x11/x_platform_window.h"

#include <algorithm>

#include "platform/gdi_pixman/region.h"

namespace gtk_backend {

XPlatformWindow::XPlatformWindow(gdi::HWND handle, platform::WindowListener* listener,
                                 XSurfaces& surfaces)
    : handle_(handle), listener_(listener), surfaces_(surfaces), own_(surfaces.NewOwnSurface()) {
  surfaces_.Model().Add(handle_, own_);
}

XPlatformWindow::~XPlatformWindow() {
  // The model lets go of the window first, so it never holds a surface already destroyed.
  surfaces_.Model().Remove(handle_);
  surfaces_.DestroyOwnSurface(own_);
}

void XPlatformWindow::SetName(const std::string& name) { surfaces_.Model().SetName(handle_, name); }

void XPlatformWindow::SetBounds(int x, int y, int width, int height) {
  // A zero or negative size becomes one pixel: x 10 with width 0 gives 10 to 11.
  surfaces_.Model().SetBounds(handle_, {x, y, x + std::max(width, 1), y + std::max(height, 1)});
}

void XPlatformWindow::SetVisible(bool visible) { surfaces_.Model().SetVisible(handle_, visible); }

void XPlatformWindow::SetBackground(gdi::COLORREF colour) {
  surfaces_.Model().SetColour(handle_, colour);
}

void XPlatformWindow::SetBackBuffer(gdi::HDC surface) {
  surfaces_.Model().SetPicture(handle_, surface);
}

void XPlatformWindow::Invalidate() { surfaces_.Model().Repaint(handle_); }

void XPlatformWindow::ApplyRegion() {
  // No region reaches the model as a null shape, distinct from an empty list.
  const pixman_region32_t* region = Region();
  if (region) gdi_pixman::CopyBoxes(*region, shape_);
  surfaces_.Model().SetShape(handle_, region ? &shape_ : nullptr);
}

}  // namespace gtk_backend
