// The native calls the surface model makes of the Windows backend, and the paint of what
// it says a native surface shows.
#include <algorithm>

#include "gdi_win32.h"
#include "wide_text.h"
#include "win32_platform.h"

namespace win32 {

surfaces::SurfaceId Win32Platform::Create() {
  return SurfaceOf(MakeNativeWindow(kSharedWindowClass));
}

void Win32Platform::Destroy(surfaces::SurfaceId surface) {
  const ::HWND hwnd = HwndOf(surface);
  calls_.reshapes.erase(hwnd);
  calls_.repaints.erase(hwnd);
  // What the system sends while it goes is no longer the platform's to handle.
  ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  ::DestroyWindow(hwnd);
}

void Win32Platform::Raise(surfaces::SurfaceId surface, surfaces::SurfaceId upper) {
  // Placed after `upper` in the z-order, it is directly below it.
  ::SetWindowPos(HwndOf(surface), upper == surfaces::kNoSurface ? HWND_TOP : HwndOf(upper), 0, 0,
                 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void Win32Platform::Hide(surfaces::SurfaceId surface) { ::ShowWindow(HwndOf(surface), SW_HIDE); }

void Win32Platform::Place(surfaces::SurfaceId surface, const platform::Box& box) {
  // The contents move with the corner, so nothing of the old picture is kept.
  ::SetWindowPos(HwndOf(surface), nullptr, box.left, box.top, box.Width(), box.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

bool Win32Platform::Shape(surfaces::SurfaceId surface,
                          const std::vector<platform::Box>& rectangles) {
  rects_.clear();
  for (const platform::Box& box : rectangles) rects_.push_back({box.left, box.top, box.right, box.bottom});
  const ::HRGN region = gdi_win32::RectsRegion(rects_.data(), rects_.size());
  if (region == nullptr) return false;
  // The paint covers all of the shape, so the model's invalidation does what the system's
  // redraw would, which costs Wine twice the requests to its server.
  ++calls_.reshapes[HwndOf(surface)];
  if (::SetWindowRgn(HwndOf(surface), region, FALSE) != 0) return true;
  ::DeleteObject(region);
  return false;
}

// Only the box of what it shows: the rest of a shared surface is the margin it keeps.
void Win32Platform::Paint(surfaces::SurfaceId surface) {
  const platform::Box placed = model_.Placement(surface);
  const platform::Box shown = model_.ShownBox(surface);
  if (shown.Empty()) return;
  const ::RECT area{shown.left - placed.left, shown.top - placed.top, shown.right - placed.left,
                    shown.bottom - placed.top};
  ::RECT& asked = calls_.repaints[HwndOf(surface)];
  ::UnionRect(&asked, &asked, &area);
  ::InvalidateRect(HwndOf(surface), &area, FALSE);
}

void Win32Platform::Name(surfaces::SurfaceId surface, const std::string& name) {
  ::SetWindowTextW(HwndOf(surface), Wide(name).c_str());
}

bool Win32Platform::IsSurface(::HWND hwnd) const {
  return windows_.contains(gdi_win32::Key(hwnd)) || model_.Shared(SurfaceOf(hwnd));
}

void Win32Platform::Restacked(::HWND hwnd) {
  if (!IsSurface(hwnd)) return;
  ::HWND upper = ::GetWindow(hwnd, GW_HWNDPREV);
  while (upper != nullptr && !(::IsWindowVisible(upper) && IsSurface(upper))) {
    upper = ::GetWindow(upper, GW_HWNDPREV);
  }
  model_.Restacked(SurfaceOf(hwnd), upper == nullptr ? surfaces::kNoSurface : SurfaceOf(upper));
}

// Each window's colour inside its shape, then the logical pixels of its picture that cover
// the shape, each the block the scale gives it. The native window's region is the union of
// the shapes, so the lowest window fills all of it and each window above covers its own:
// rectangle by rectangle, which under Wine costs less than a region made for the fill.
void Win32Platform::PaintSurface(::HWND hwnd) {
  PAINTSTRUCT paint;
  const ::HDC dc = ::BeginPaint(hwnd, &paint);
  const platform::DeviceScale& scale = Scale();
  const platform::Box placed = model_.Placement(SurfaceOf(hwnd));
  const std::vector<surfaces::Layer>& layers = model_.Layers(SurfaceOf(hwnd));
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const surfaces::Layer& layer = layers[i];
    // In the native window's device pixels.
    rects_.clear();
    if (i == 0) {
      rects_.push_back({0, 0, placed.Width(), placed.Height()});
    } else {
      for (const platform::Box& box : layer.shape) {
        const platform::Box device = scale.ToDevice(box);
        rects_.push_back({device.left - placed.left, device.top - placed.top,
                          device.right - placed.left, device.bottom - placed.top});
      }
    }
    const ::HBRUSH brush = ::CreateSolidBrush(layer.colour);
    for (const gdi::RECT& r : rects_) {
      const ::RECT area{r.left, r.top, r.right, r.bottom};
      ::FillRect(dc, &area, brush);
    }
    ::DeleteObject(brush);
    int width = 0, height = 0;
    if (layer.picture == gdi::kNoDC || !gdi_win32::SurfaceSize(layer.picture, &width, &height)) {
      continue;
    }
    // Above the lowest window, inside its own shape alone.
    const ::HRGN clip = i == 0 ? nullptr : gdi_win32::RectsRegion(rects_.data(), rects_.size());
    if (i > 0 && clip == nullptr) continue;
    ::SelectClipRgn(dc, clip);
    ::RECT box{0, 0, placed.Width(), placed.Height()};
    if (clip != nullptr) ::GetRgnBox(clip, &box);
    const platform::Box part = ScaledPicture::Covering(
        {placed.left + box.left, placed.top + box.top, placed.left + box.right,
         placed.top + box.bottom},
        layer.bounds.left, layer.bounds.top, width, height, scale);
    if (!part.Empty()) {
      picture_.Draw(dc, placed.left, placed.top, layer.picture, part, layer.bounds.left,
                    layer.bounds.top, scale);
    }
    if (clip != nullptr) {
      ::SelectClipRgn(dc, nullptr);
      ::DeleteObject(clip);
    }
  }
  ::EndPaint(hwnd, &paint);
}

}  // namespace win32
