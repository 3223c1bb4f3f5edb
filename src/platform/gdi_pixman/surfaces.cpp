// Drawing surfaces: creation, whole-surface fills and writes, pixel access, the clip region.
#include <algorithm>
#include <cstring>

#include "platform/gdi.h"
#include "platform/gdi_pixman/gdi_calls.h"
#include "platform/gdi_pixman/gdi_pixman.h"

namespace gdi {
namespace {

gdi_pixman::Surface* Find(HDC dc) { return gdi_pixman::FindSurface(dc); }

}  // namespace

HDC CreateSurface(int width, int height) {
  gdi_pixman::GdiContext* context = gdi_pixman::GdiContext::Current();
  return HDC{context ? context->objects().Add(gdi_pixman::Surface::Create(width, height)) : 0};
}

void DeleteSurface(HDC dc) {
  if (gdi_pixman::GdiContext* context = gdi_pixman::GdiContext::Current())
    context->objects().RemoveSurface(static_cast<std::intptr_t>(dc));
}

void FillSurface(HDC dc, COLORREF colour) {
  gdi_pixman::Surface* surface = Find(dc);
  // COLORREF keeps red in its low byte, the surface in bits 16 to 23: pure red 0x000000FF must
  // become 0x00FF0000.
  if (surface) surface->Fill(gdi::RgbFromColorref(colour));
}

void WriteSurfacePixels(HDC dc, int width, int height, const std::uint32_t* pixels) {
  gdi_pixman::Surface* surface = Find(dc);
  if (!surface || !pixels || width <= 0 || height <= 0) return;
  const int columns = std::min(width, surface->width());
  const int rows = std::min(height, surface->height());
  // Marked by hand because the rows are written directly: a later Fill with the same pixel clears
  // only the drawn box. The clip is not consulted.
  surface->MarkDrawn({0, 0, columns, rows});
  for (int y = 0; y < rows; ++y) {
    // Steps by the source's full width, not the clamped columns: a 100-pixel-wide source on an
    // 80-wide surface copies 80 per row, and row 2 starts at pixel 200.
    const std::uint32_t* from = pixels + std::size_t(y) * width;
    // The unused top byte stays zero, so pixels compare as plain 0x00RRGGBB values.
    std::transform(from, from + columns, surface->row(y),
                   [](std::uint32_t pixel) { return pixel & 0x00FFFFFFu; });
  }
}

// The pointer is to the surface's own storage, so it must not outlive the surface. Either size
// pointer may be null; neither is written when the handle finds no surface.
const std::uint32_t* SurfacePixels(HDC dc, int* width, int* height) {
  const gdi_pixman::Surface* surface = Find(dc);
  if (!surface) return nullptr;
  if (width) *width = surface->width();
  if (height) *height = surface->height();
  return surface->pixels();
}

int SelectClipRgn(HDC dc, HRGN region) {
  gdi_pixman::Surface* surface = Find(dc);
  if (!surface) return ERROR;
  if (region == kNoRegion) {
    surface->set_clip(nullptr);
    return SIMPLEREGION;
  }
  const gdi_pixman::Region* source = gdi_pixman::FindRegion(region);
  if (!source) return ERROR;
  auto clip = std::make_unique<gdi_pixman::Region>();
  // The clip is a copy, so the caller's region stays its own. A failed copy returns before
  // set_clip, leaving the earlier clip selected.
  if (!pixman_region32_copy(clip->get(), source->get())) return ERROR;
  // Read before the move below, which leaves clip null.
  const int type = gdi_pixman::RegionType(*clip->get());
  surface->set_clip(std::move(clip));
  return type;
}

}  // namespace gdi
