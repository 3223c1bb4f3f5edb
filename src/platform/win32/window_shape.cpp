// How a window shows its region. The native window covers only the region's box (see
// native_box.h). A window with a picture is shaped by its region. A window that shows only
// its background colour is shaped by a colour key instead: a layered window whose pixels
// of the key colour are not shown and let presses through to the window below, painted in
// the background colour inside the region and in the key around it. Changing that shape
// is only a repaint, where every SetWindowRgn also makes the system reposition the window,
// which costs far more (under Wine, measured: 52 server requests a frame against 21).
#include <algorithm>

#include "gdi_win32.h"
#include "win32_platform.h"

namespace win32 {
namespace {

// Black, unless the background is so dark that a display of fewer colours could show it
// as black, then white.
COLORREF KeyFor(COLORREF background) {
  const bool dark = GetRValue(background) < 8 && GetGValue(background) < 8 &&
                    GetBValue(background) < 8;
  return dark ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

}  // namespace

bool Win32Platform::ShapeWindow(::HWND hwnd, ::HRGN region, BOOL redraw) {
  const auto found = windows_.find(gdi_win32::Key(hwnd));
  return found != windows_.end() && Place(found->second, region, true, redraw);
}

bool Win32Platform::Place(Window& window, ::HRGN region, bool reshape, BOOL redraw) {
  const int scale = Scale();
  const WindowBox box =
      NativeBox(window.box, RegionBox(region, window.width, window.height), window.width,
                window.height, ::IsWindowVisible(window.hwnd) != FALSE);
  const bool keyed = region != nullptr && window.backBuffer == gdi::kNoDC;
  const bool regionMoved =
      region != nullptr && (box.left != window.box.left || box.top != window.box.top);
  const bool shapeChanges = reshape || regionMoved || keyed != (window.keyedShape != nullptr);
  ::HRGN device = nullptr;
  if (region != nullptr && shapeChanges) {
    device = gdi_win32::MovedAndScaled(region, -box.left, -box.top, scale);
    if (device == nullptr) return false;
  }
  // The contents move with the box's corner, so nothing of the old picture is kept.
  ::RECT now;
  ::GetWindowRect(window.hwnd, &now);
  const ::RECT wanted{(window.x + box.left) * scale, (window.y + box.top) * scale,
                      (window.x + box.right) * scale, (window.y + box.bottom) * scale};
  if (!::EqualRect(&now, &wanted)) {
    ::SetWindowPos(window.hwnd, nullptr, wanted.left, wanted.top, wanted.right - wanted.left,
                   wanted.bottom - wanted.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  }
  window.box = box;
  if (!shapeChanges) return true;
  if (keyed) {
    ShapeByKey(window, device);
    return true;
  }
  if (window.keyedShape != nullptr) StopKeying(window);
  if (::SetWindowRgn(window.hwnd, device, redraw) == 0) {
    if (device != nullptr) ::DeleteObject(device);
    return false;
  }
  return true;
}

void Win32Platform::ShapeByKey(Window& window, ::HRGN device) {
  if (window.keyedShape == nullptr) {
    ::SetWindowRgn(window.hwnd, nullptr, FALSE);  // the key alone shapes it now
    window.key = KeyFor(window.background);
    ::SetWindowLongPtrW(window.hwnd, GWL_EXSTYLE,
                        ::GetWindowLongPtrW(window.hwnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    ::SetLayeredWindowAttributes(window.hwnd, window.key, 0, LWA_COLORKEY);
  } else {
    ::DeleteObject(window.keyedShape);
  }
  window.keyedShape = device;
  // The new shape shows once painted: at once, as SetWindowRgn's would, whatever its
  // redraw flag says.
  ::RedrawWindow(window.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void Win32Platform::StopKeying(Window& window) {
  ::DeleteObject(window.keyedShape);
  window.keyedShape = nullptr;
  ::SetWindowLongPtrW(window.hwnd, GWL_EXSTYLE,
                      ::GetWindowLongPtrW(window.hwnd, GWL_EXSTYLE) & ~WS_EX_LAYERED);
  ::InvalidateRect(window.hwnd, nullptr, FALSE);
}

void Win32Platform::KeepKeyApart(Window& window) {
  const COLORREF key = KeyFor(window.background);
  if (key == window.key) return;
  window.key = key;
  ::SetLayeredWindowAttributes(window.hwnd, key, 0, LWA_COLORKEY);
}

}  // namespace win32
