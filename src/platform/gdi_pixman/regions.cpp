// Creating, combining, moving, measuring and freeing regions.
#include <algorithm>

#include "platform/gdi.h"
#include "platform/gdi_pixman/gdi_calls.h"
#include "platform/gdi_pixman/gdi_pixman.h"

namespace gdi {
namespace {

using gdi_pixman::Region;

Region* Find(HRGN region) { return gdi_pixman::FindRegion(region); }

int TypeOrError(bool ok, const Region& region) {
  return ok ? gdi_pixman::RegionType(*region.get()) : ERROR;
}

bool Xor(Region& destination, const Region& first, const Region& second) {
  Region firstOnly, secondOnly;
  return pixman_region32_subtract(firstOnly.get(), first.get(), second.get()) &&
         pixman_region32_subtract(secondOnly.get(), second.get(), first.get()) &&
         pixman_region32_union(destination.get(), firstOnly.get(), secondOnly.get());
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  if (gdi_pixman::RegionCreationFails()) return kNoRegion;
  // Win32 takes the corners in either order.
  const pixman_box32_t box{std::min(left, right), std::min(top, bottom), std::max(left, right),
                           std::max(top, bottom)};
  return gdi_pixman::AddRegion(Region::FromBox(box));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (!rect) {
    gdi_pixman::RegionCreationFails();
    return kNoRegion;
  }
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
  Region* target = Find(destination);
  const Region* first = Find(source1);
  if (!target || !first) return ERROR;
  if (mode == RGN_COPY)
    return TypeOrError(pixman_region32_copy(target->get(), first->get()), *target);
  const Region* second = Find(source2);
  if (!second) return ERROR;
  switch (mode) {
    case RGN_AND:
      return TypeOrError(pixman_region32_intersect(target->get(), first->get(), second->get()),
                         *target);
    case RGN_OR:
      return TypeOrError(pixman_region32_union(target->get(), first->get(), second->get()),
                         *target);
    case RGN_XOR:
      return TypeOrError(Xor(*target, *first, *second), *target);
    case RGN_DIFF:
      return TypeOrError(pixman_region32_subtract(target->get(), first->get(), second->get()),
                         *target);
    default:
      return ERROR;
  }
}

int OffsetRgn(HRGN region, int dx, int dy) {
  Region* found = Find(region);
  if (!found) return ERROR;
  pixman_region32_translate(found->get(), dx, dy);
  return gdi_pixman::RegionType(*found->get());
}

int GetRgnBox(HRGN region, RECT* box) {
  const Region* found = Find(region);
  if (!found || !box) return ERROR;
  const int type = gdi_pixman::RegionType(*found->get());
  if (type == NULLREGION) {
    *box = {0, 0, 0, 0};
  } else {
    const pixman_box32_t* extents = pixman_region32_extents(found->get());
    *box = {extents->x1, extents->y1, extents->x2, extents->y2};
  }
  return type;
}

BOOL DeleteObject(HRGN region) {
  gdi_pixman::GdiContext* context = gdi_pixman::GdiContext::Current();
  return context && context->objects().RemoveRegion(static_cast<std::intptr_t>(region));
}

}  // namespace gdi
