// Brushes and the drawing calls that honour the clip: FillRgn and BitBlt.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi_pixman/gdi_calls.h"
#include "platform/gdi_pixman/gdi_pixman.h"

namespace gdi {
namespace {

using gdi_pixman::FindSurface;
using gdi_pixman::Region;
using gdi_pixman::Surface;

// Saturates a 64-bit coordinate to the 32 bits a pixman box holds, where a plain cast could wrap.
std::int32_t Clamp(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// Source pixels as rows of `stride` whose first pixel is at (left, top) on the source.
struct SourceRows {
  // Points into the source surface or into `copy`, so it is valid only as long as whichever of
  // them holds the pixels.
  const std::uint32_t* pixels;
  int left, top, stride;
  std::vector<std::uint32_t> copy;  // owns the pixels when they are a snapshot
};

// Copies the box's rows tightly packed, with the box's own width as stride. The box must lie
// inside the source, as nothing here clips it.
SourceRows Snapshot(const Surface& source, const pixman_box32_t& box) {
  SourceRows rows{nullptr, box.x1, box.y1, box.x2 - box.x1, {}};
  rows.copy.resize(std::size_t(rows.stride) * (box.y2 - box.y1));
  for (int y = box.y1; y < box.y2; ++y)
    std::memcpy(&rows.copy[std::size_t(y - box.y1) * rows.stride], source.row(y) + box.x1,
                std::size_t(rows.stride) * sizeof(std::uint32_t));
  // Stays valid on return, because moving a vector keeps its buffer; a copied SourceRows would
  // still point at the first one's pixels.
  rows.pixels = rows.copy.data();
  return rows;
}

}  // namespace

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  gdi_pixman::GdiContext* context = gdi_pixman::GdiContext::Current();
  // Only solid brushes exist here; any other style gives handle 0.
  if (!context || !brush || brush->lbStyle != BS_SOLID) return HBRUSH{0};
  return HBRUSH{
      context->objects().Add(gdi_pixman::Brush{gdi::RgbFromColorref(brush->lbColor)})};
}

BOOL DeleteObject(HBRUSH brush) {
  gdi_pixman::GdiContext* context = gdi_pixman::GdiContext::Current();
  return context && context->objects().RemoveBrush(static_cast<std::intptr_t>(brush));
}

// Resolves all three handles before touching a pixel, so an invalid one leaves the surface as it
// was and returns 0.
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) {
  Surface* surface = FindSurface(dc);
  const Region* area = gdi_pixman::FindRegion(region);
  const gdi_pixman::Brush* paint = gdi_pixman::FindBrush(brush);
  if (!surface || !area || !paint) return 0;
  Region drawn;
  if (!surface->Drawable(*area->get(), drawn)) return 0;
  // Reports the bounding box of what is drawn, which may be larger than the region itself.
  surface->MarkDrawn(*pixman_region32_extents(drawn.get()));
  for (const pixman_box32_t& box : gdi_pixman::Boxes(*drawn.get()))
    for (int y = box.y1; y < box.y2; ++y)
      std::fill(surface->row(y) + box.x1, surface->row(y) + box.x2, paint->pixel);
  return 1;
}

// Clips the copy in destination coordinates, then walks the remaining boxes and finds each one's
// source pixels by subtracting the shift between the two surfaces.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, std::uint32_t rop) {
  Surface* target = FindSurface(destination);
  const Surface* from = FindSurface(source);
  if (!target || !from || rop != SRCCOPY) return 0;
  // An empty size counts as success with nothing drawn, but only once the handles and rop have
  // been accepted.
  if (width <= 0 || height <= 0) return 1;
  // Where the source lands on the destination, limited to the requested rectangle.
  const std::int64_t shiftX = std::int64_t{x} - sourceX;
  const std::int64_t shiftY = std::int64_t{y} - sourceY;
  // The sums are 64-bit so that they cannot overflow before clamping. With x 10, sourceX -5, width
  // 20 and a source 8 wide, the shift is 15 and the columns are 15 to 23: source column 0 lands on
  // 15, and columns the source lacks are left alone.
  const pixman_box32_t wanted{Clamp(std::max<std::int64_t>(x, shiftX)),
                              Clamp(std::max<std::int64_t>(y, shiftY)),
                              Clamp(std::min(std::int64_t{x} + width, shiftX + from->width())),
                              Clamp(std::min(std::int64_t{y} + height, shiftY + from->height()))};
  if (wanted.x1 >= wanted.x2 || wanted.y1 >= wanted.y2) return 1;
  Region wantedRegion;
  pixman_region32_reset(wantedRegion.get(), &wanted);
  Region drawn;
  if (!target->Drawable(*wantedRegion.get(), drawn)) return 0;
  // Fully clipped away is still success, and the extents below are then never those of an empty
  // region.
  if (!pixman_region32_not_empty(drawn.get())) return 1;

  const int dx = static_cast<int>(shiftX), dy = static_cast<int>(shiftY);
  // Points into `drawn`, which therefore has to stay unchanged until the snapshot is taken.
  const pixman_box32_t* extents = pixman_region32_extents(drawn.get());
  target->MarkDrawn(*extents);
  // A blit of a surface onto itself reads a snapshot, so overlapping areas copy correctly.
  const SourceRows rows = from == target ? Snapshot(*from, {extents->x1 - dx, extents->y1 - dy,
                                                            extents->x2 - dx, extents->y2 - dy})
                                         : SourceRows{from->pixels(), 0, 0, from->width(), {}};
  for (const pixman_box32_t& box : gdi_pixman::Boxes(*drawn.get())) {
    const std::size_t columns = box.x2 - box.x1;
    for (int row = box.y1; row < box.y2; ++row) {
      // Destination row 12 with dy 10 reads source row 2; for a snapshot, `top` and `left` are
      // subtracted too, so the first drawn row is its row 0. Widening to ptrdiff_t keeps the
      // product with the stride out of int.
      const std::uint32_t* pixels = rows.pixels +
                                    std::ptrdiff_t(row - dy - rows.top) * rows.stride +
                                    (box.x1 - dx - rows.left);
      // memcpy needs separate ranges, which the snapshot provides when source and target are one
      // surface.
      std::memcpy(target->row(row) + box.x1, pixels, columns * sizeof(std::uint32_t));
    }
  }
  return 1;
}

}  // namespace gdi
