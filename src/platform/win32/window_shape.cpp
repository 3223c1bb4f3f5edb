// How a window shows its region. The native window covers only the region's box (see
// native_box.h). A window with a picture that is shaped once (the launch pad) is shaped by
// its region. A window that shows only its background colour (a burst), or a picture
// shaped again and again (the rocket layer), is shaped by a colour key instead: a layered
// window whose pixels of the key colour are not shown and let presses through to the window
// below, painted from its picture or in its colour inside the region and in the key around
// it, the key being a colour nothing inside comes close to. Changing that shape is only a
// repaint, where every SetWindowRgn also makes the system reposition the window, which
// costs far more: under Wine, measured, 52 requests to the wineserver a frame against 2
// and one for each rectangle the new shape uncovers.
#include <algorithm>
#include <vector>

#include "gdi_win32.h"
#include "win32_platform.h"

namespace win32 {
namespace {

// Under this many pixels a region always leaves one colour of the key grid free.
constexpr long kKeyedPictureLimit = 4096;

// Two colours a display of 16 bits a pixel may show as one.
bool Close(COLORREF a, COLORREF b) {
  const auto within = [](int x, int y) { return x - y < 8 && y - x < 8; };
  return within(GetRValue(a), GetRValue(b)) && within(GetGValue(a), GetGValue(b)) &&
         within(GetBValue(a), GetBValue(b));
}

// Black, then white, then the colours of a 16-step grid: each shown colour is close to one
// grid colour at most.
COLORREF Candidate(int i) {
  if (i == 0) return RGB(0, 0, 0);
  if (i == 1) return RGB(255, 255, 255);
  const int n = i - 2;
  return RGB(8 + 16 * (n % 16), 8 + 16 * (n / 16 % 16), 8 + 16 * (n / 256 % 16));
}

long PixelCount(::HRGN region) {
  const DWORD size = ::GetRegionData(region, 0, nullptr);
  std::vector<DWORD> buffer((size + sizeof(DWORD) - 1) / sizeof(DWORD));
  auto* data = reinterpret_cast<::RGNDATA*>(buffer.data());
  if (size == 0 || ::GetRegionData(region, size, data) != size) return 0;
  long pixels = 0;
  const auto* rects = reinterpret_cast<const ::RECT*>(data->Buffer);
  for (DWORD i = 0; i < data->rdh.nCount; ++i)
    pixels += long{rects[i].right - rects[i].left} * (rects[i].bottom - rects[i].top);
  return pixels;
}

}  // namespace

bool Win32Platform::ShapeWindow(::HWND hwnd, ::HRGN region, BOOL redraw) {
  const auto found = windows_.find(gdi_win32::Key(hwnd));
  if (found == windows_.end()) return false;
  ++found->second.shapes;
  return Place(found->second, region, true, redraw);
}

bool Win32Platform::Keyed(const Window& window, ::HRGN region) const {
  if (region == nullptr) return false;
  if (window.backBuffer == gdi::kNoDC) return true;
  // A picture shaped once keeps the system's region; one shaped again is animated, and
  // small enough that a key free of its colours is always found.
  return window.shapes > 1 && PixelCount(region) < kKeyedPictureLimit;
}

bool Win32Platform::Place(Window& window, ::HRGN region, bool reshape, BOOL redraw) {
  const int scale = Scale();
  const WindowBox box =
      NativeBox(window.box, RegionBox(region, window.width, window.height), window.width,
                window.height, ::IsWindowVisible(window.hwnd) != FALSE);
  const bool keyed = Keyed(window, region);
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
    ::SetWindowLongPtrW(window.hwnd, GWL_EXSTYLE,
                        ::GetWindowLongPtrW(window.hwnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    window.key = CLR_INVALID;
  } else {
    ::DeleteObject(window.keyedShape);
  }
  window.keyedShape = device;
  KeepKeyApart(window);
  // The new shape shows once painted: at once, as SetWindowRgn's would, whatever its
  // redraw flag says. A picture is painted at the next WM_PAINT, once its owner has drawn
  // on it; one colour here, rather than by a WM_PAINT, which takes the system three times
  // the work. A hidden window is painted when shown.
  if (window.backBuffer != gdi::kNoDC) {
    ::InvalidateRect(window.hwnd, nullptr, FALSE);
    return;
  }
  if (!::IsWindowVisible(window.hwnd)) return;
  ::RECT area;
  ::GetClientRect(window.hwnd, &area);
  const ::HDC dc = ::GetDC(window.hwnd);
  PaintKeyed(dc, window, area);
  ::ReleaseDC(window.hwnd, dc);
  ::ValidateRect(window.hwnd, nullptr);  // all of it is painted now
}

void Win32Platform::PaintKeyed(::HDC dc, const Window& window, const ::RECT& area) {
  const ::HBRUSH key = ::CreateSolidBrush(window.key);
  ::FillRect(dc, &area, key);
  ::DeleteObject(key);
  const ::HBRUSH brush = ::CreateSolidBrush(window.background);
  ::FillRgn(dc, window.keyedShape, brush);
  ::DeleteObject(brush);
}

void Win32Platform::StopKeying(Window& window) {
  ::DeleteObject(window.keyedShape);
  window.keyedShape = nullptr;
  ::SetWindowLongPtrW(window.hwnd, GWL_EXSTYLE,
                      ::GetWindowLongPtrW(window.hwnd, GWL_EXSTYLE) & ~WS_EX_LAYERED);
  ::InvalidateRect(window.hwnd, nullptr, FALSE);
}

void Win32Platform::KeepKeyApart(Window& window) {
  const ::HRGN region = gdi_.LogicalRegion(window.hwnd);
  // The colours the shape shows: the background, and the picture's pixels inside it.
  int width = 0, height = 0;
  const std::uint32_t* pixels =
      window.backBuffer != gdi::kNoDC ? gdi::SurfacePixels(window.backBuffer, &width, &height)
                                      : nullptr;
  std::vector<::RECT> inside;
  if (pixels != nullptr && region != nullptr) {
    const DWORD size = ::GetRegionData(region, 0, nullptr);
    std::vector<DWORD> buffer((size + sizeof(DWORD) - 1) / sizeof(DWORD));
    auto* data = reinterpret_cast<::RGNDATA*>(buffer.data());
    if (size != 0 && ::GetRegionData(region, size, data) == size) {
      const auto* rects = reinterpret_cast<const ::RECT*>(data->Buffer);
      inside.assign(rects, rects + data->rdh.nCount);
    }
  }
  bool background = pixels == nullptr;
  for (const ::RECT& r : inside)
    background = background || r.left < 0 || r.top < 0 || r.right > width || r.bottom > height;
  const auto shows = [&](COLORREF key) {
    if (background && Close(key, window.background)) return true;
    for (const ::RECT& r : inside) {
      for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, height); ++y) {
        for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, width); ++x) {
          const std::uint32_t p = pixels[std::size_t(y) * width + x];
          if (Close(key, RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF))) return true;
        }
      }
    }
    return false;
  };
  if (window.key != CLR_INVALID && !shows(window.key)) return;
  COLORREF key = Candidate(0);
  for (int i = 1; shows(key) && i < 2 + 4096; ++i) key = Candidate(i);
  window.key = key;
  ::SetLayeredWindowAttributes(window.hwnd, key, 0, LWA_COLORKEY);
}

}  // namespace win32
