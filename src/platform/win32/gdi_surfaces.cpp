// Drawing surfaces: a memory DC holding a 32-bit top-down DIB section, whose bits are
// 0x00RRGGBB rows as gdi.h describes them.
#include <algorithm>
#include <unordered_map>

#include "gdi_win32.h"
#include "live_objects.h"

namespace gdi_win32 {
namespace {

struct Surface {
  ::HBITMAP bitmap = nullptr;
  ::HGDIOBJ previous = nullptr;
  std::uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
  std::uint32_t fill = 0;  // a new DIB section is zeroed
  ::RECT drawn{0, 0, 0, 0};
};

// Keyed by Key(): the system may spell one handle in more than one way.
std::unordered_map<std::int32_t, Surface>& Surfaces() {
  static std::unordered_map<std::int32_t, Surface> surfaces;
  return surfaces;
}

// The surface behind a handle with GDI's pending drawing done, or null.
Surface* Find(gdi::HDC dc) {
  auto found = Surfaces().find(Key(dc));
  if (found == Surfaces().end()) return nullptr;
  ::GdiFlush();
  return &found->second;
}

// COLORREF has red in the low byte; DIB pixels have blue there.
std::uint32_t PixelOf(gdi::COLORREF colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

}  // namespace

void MarkDrawn(gdi::HDC dc, const ::RECT& area) {
  auto found = Surfaces().find(Key(dc));
  if (found == Surfaces().end()) return;
  Surface& surface = found->second;
  const ::RECT whole{0, 0, surface.width, surface.height};
  ::RECT inside;
  if (!::IntersectRect(&inside, &area, &whole)) return;
  ::UnionRect(&surface.drawn, &surface.drawn, &inside);
}

bool SurfaceSize(gdi::HDC dc, int* width, int* height) {
  const Surface* surface = Find(dc);
  if (surface == nullptr) return false;
  *width = surface->width;
  *height = surface->height;
  return true;
}

}  // namespace gdi_win32

namespace gdi {

HDC CreateSurface(int width, int height) {
  using namespace gdi_win32;
  width = std::max(width, 0);
  height = std::max(height, 0);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  // A DIB section cannot be empty; an empty surface keeps one unused pixel.
  info.bmiHeader.biWidth = std::max(width, 1);
  info.bmiHeader.biHeight = -std::max(height, 1);  // negative: rows top to bottom
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;

  void* bits = nullptr;
  const ::HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) return kNoDC;
  const ::HDC dc = ::CreateCompatibleDC(nullptr);
  if (dc == nullptr) {
    ::DeleteObject(bitmap);
    return kNoDC;
  }
  const ::HGDIOBJ previous = ::SelectObject(dc, bitmap);
  Surfaces()[Key(dc)] = {bitmap, previous, static_cast<std::uint32_t*>(bits), width, height};
  live::SurfaceCreated();
  return Ours(dc);
}

void DeleteSurface(HDC dc) {
  using namespace gdi_win32;
  auto found = Surfaces().find(Key(dc));
  if (found == Surfaces().end()) return;
  const Surface surface = found->second;
  Surfaces().erase(found);
  ::SelectObject(Native(dc), surface.previous);
  ::DeleteDC(Native(dc));
  ::DeleteObject(surface.bitmap);
  live::SurfaceDeleted();
}

void FillSurface(HDC dc, COLORREF colour) {
  gdi_win32::Surface* surface = gdi_win32::Find(dc);
  if (surface == nullptr) return;
  const std::uint32_t pixel = gdi_win32::PixelOf(colour);
  const ::RECT area =
      pixel == surface->fill ? surface->drawn : ::RECT{0, 0, surface->width, surface->height};
  for (int row = area.top; row < area.bottom; ++row) {
    std::uint32_t* line = surface->bits + std::size_t(row) * surface->width;
    std::fill(line + area.left, line + area.right, pixel);
  }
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
