// Drawing surfaces: a memory DC holding a 32-bit top-down DIB section, whose bits are
// 0x00RRGGBB rows as gdi.h describes them.
#include <algorithm>

#include "gdi_win32.h"
#include "top_down_dib.h"

namespace gdi_win32 {
namespace {

// The surface behind a handle in the current context, or null.
Surface* Lookup(gdi::HDC dc) {
  // The result points into the context's table, so it is good only until that entry is erased.
  // Nothing is flushed here, which is enough for callers that touch the bookkeeping and not the
  // pixels.
  GdiContext* context = GdiContext::Current();
  if (context == nullptr) return nullptr;
  auto found = context->surfaces().find(Key(dc));
  return found == context->surfaces().end() ? nullptr : &found->second;
}

// The same with GDI's pending drawing done.
Surface* Find(gdi::HDC dc) {
  // GDI may hold drawing calls back in a batch. Without the flush, pixels read directly could be
  // stale, and a late call could land on top of pixels written directly.
  Surface* surface = Lookup(dc);
  if (surface != nullptr) ::GdiFlush();
  return surface;
}

}  // namespace

void MarkDrawn(gdi::HDC dc, const ::RECT& area) {
  Surface* surface = Lookup(dc);
  if (surface == nullptr) return;
  // FillSurface uses the drawn box as loop bounds without checking it again, so the box must stay
  // inside the surface. On a 100 x 50 surface, the area {-5, 10, 20, 60} is cut to {0, 10, 20,
  // 50}.
  const ::RECT whole{0, 0, surface->width, surface->height};
  ::RECT inside;
  if (!::IntersectRect(&inside, &area, &whole)) return;
  ::UnionRect(&surface->drawn, &surface->drawn, &inside);
}

bool SurfaceSize(gdi::HDC dc, int* width, int* height) {
  const Surface* surface = Find(dc);
  if (surface == nullptr) return false;
  *width = surface->width;
  *height = surface->height;
  return true;
}

const std::uint32_t* SurfaceBits(gdi::HDC dc, int* width, int* height) {
  const Surface* surface = Find(dc);
  if (surface == nullptr || !SurfaceSize(dc, width, height)) return nullptr;
  ::GdiFlush();  // what GDI has batched lands in the bits
  return surface->bits;
}

}  // namespace gdi_win32

namespace gdi {

// Negative sizes count as 0. The recorded size stays 0 even though the bitmap has a pixel, so
// fills and writes do nothing on an empty surface.
HDC CreateSurface(int width, int height) {
  using namespace gdi_win32;
  GdiContext* context = GdiContext::Current();
  if (context == nullptr) return kNoDC;
  width = std::max(width, 0);
  height = std::max(height, 0);
  // A DIB section cannot be empty; an empty surface keeps one unused pixel.
  const BITMAPINFO info = TopDown32(std::max(width, 1), std::max(height, 1));

  void* bits = nullptr;
  const ::HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) return kNoDC;
  const ::HDC dc = ::CreateCompatibleDC(nullptr);
  if (dc == nullptr) {
    ::DeleteObject(bitmap);
    return kNoDC;
  }
  // The DC's first bitmap is kept because DeleteSurface must select it back: GDI does not delete a
  // bitmap that is still selected into a DC.
  const ::HGDIOBJ previous = ::SelectObject(dc, bitmap);
  context->surfaces()[Key(dc)] = {bitmap, previous, static_cast<std::uint32_t*>(bits), width,
                                  height};
  return Ours(dc);
}

void DeleteSurface(HDC dc) {
  using namespace gdi_win32;
  GdiContext* context = GdiContext::Current();
  if (context == nullptr) return;
  auto found = context->surfaces().find(Key(dc));
  if (found == context->surfaces().end()) return;
  // Copied out first, since erasing destroys the entry whose handles are still needed below.
  const Surface surface = found->second;
  context->surfaces().erase(found);
  ::SelectObject(Native(dc), surface.previous);
  ::DeleteDC(Native(dc));
  ::DeleteObject(surface.bitmap);
}

void FillSurface(HDC dc, COLORREF colour) {
  gdi_win32::Surface* surface = gdi_win32::Find(dc);
  if (surface == nullptr) return;
  const std::uint32_t pixel = gdi::RgbFromColorref(colour);
  // Filling again with the same pixel costs only the drawn box: if {10, 10, 20, 20} was drawn on a
  // 100 x 50 surface, 100 pixels are written instead of 5000.
  const ::RECT area =
      pixel == surface->fill ? surface->drawn : ::RECT{0, 0, surface->width, surface->height};
  for (int row = area.top; row < area.bottom; ++row) {
    std::uint32_t* line = surface->bits + std::size_t(row) * surface->width;
    std::fill(line + area.left, line + area.right, pixel);
  }
  // Either way the whole surface now holds this one pixel, so the drawn box starts again from
  // empty.
  surface->fill = pixel;
  surface->drawn = {0, 0, 0, 0};
}

void WriteSurfacePixels(HDC dc, int width, int height, const std::uint32_t* pixels) {
  gdi_win32::Surface* surface = gdi_win32::Find(dc);
  if (surface == nullptr || pixels == nullptr) return;
  const int columns = std::clamp(width, 0, surface->width);
  const int rows = std::clamp(height, 0, surface->height);
  gdi_win32::MarkDrawn(dc, {0, 0, columns, rows});
  for (int row = 0; row < rows; ++row) {
    // Source rows are `width` apart even when fewer columns are copied: from a 120-wide picture to
    // a 100-wide surface, row 2 is read at 240 and written at 200.
    const std::uint32_t* from = pixels + std::size_t(row) * width;
    // The unused top byte stays zero, so pixels compare as plain 0x00RRGGBB values.
    std::transform(from, from + columns, surface->bits + std::size_t(row) * surface->width,
                   [](std::uint32_t pixel) { return pixel & 0x00FFFFFFu; });
  }
}

const std::uint32_t* SurfacePixels(HDC dc, int* width, int* height) {
  const gdi_win32::Surface* surface = gdi_win32::Find(dc);
  if (surface == nullptr) return nullptr;
  if (width != nullptr) *width = surface->width;
  if (height != nullptr) *height = surface->height;
  return surface->bits;
}

}  // namespace gdi
