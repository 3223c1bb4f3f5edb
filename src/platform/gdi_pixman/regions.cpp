// Creating, combining, moving, measuring and freeing regions.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi_pixman/gdi_calls.h"
#include "platform/gdi_pixman/gdi_pixman.h"

namespace gdi {
namespace {

using gdi_pixman::Region;

Region* Find(HRGN region) { return gdi_pixman::FindRegion(region); }

// The region comes by reference, so its type is read after the pixman call that wrote it has
// finished, and not at all when that call failed.
int TypeOrError(bool ok, const Region& region) {
  return ok ? gdi_pixman::RegionType(*region.get()) : ERROR;
}

// Joins the part of first outside second to the part of second outside first: spans 0-10 and 5-15
// give 0-5 and 10-15. Both differences go to temporaries, so destination is written only by the
// last step and may be the same region as either source.
bool Xor(Region& destination, const Region& first, const Region& second) {
  Region firstOnly, secondOnly;
  return pixman_region32_subtract(firstOnly.get(), first.get(), second.get()) &&
         pixman_region32_subtract(secondOnly.get(), second.get(), first.get()) &&
         pixman_region32_union(destination.get(), firstOnly.get(), secondOnly.get());
}

// Win32 takes the corners in either order.
pixman_box32_t BoxBetween(int left, int top, int right, int bottom) {
  // Corners (10, 20) and (0, 5) give {0, 5, 10, 20}; equal edges stay equal and make an empty box.
  return {std::min(left, right), std::min(top, bottom), std::max(left, right),
          std::max(top, bottom)};
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  if (gdi_pixman::RegionCreationFails()) return kNoRegion;
  std::unique_ptr<Region> region = gdi_pixman::GdiContext::Current()->spareRegions().Take();
  region->SetBox(BoxBetween(left, top, right, bottom));
  return gdi_pixman::AddRegion(std::move(region));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (!rect) {
    // The failure check is made on this path too; its answer is unused because the result is
    // kNoRegion either way.
    gdi_pixman::RegionCreationFails();
    return kNoRegion;
  }
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateRectsRgn(const RECT* rects, std::size_t count) {
  gdi_pixman::GdiContext* context = gdi_pixman::GdiContext::Current();
  if (!context) return kNoRegion;
  std::vector<pixman_box32_t>& boxes = context->batchBoxes();
  gdi_pixman::InjectedFailures& failures = context->regionCreations();
  boxes.resize(rects ? count : 0);
  std::size_t kept = 0;
  bool created = false;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // An injected failure drops just this rectangle; the others still go into the region.
    if (failures.FailsNext()) continue;
    created = true;
    const RECT& r = rects[i];
    // Written in any case, kept only when it is not empty.
    boxes[kept] = BoxBetween(r.left, r.top, r.right, r.bottom);
    // An empty box leaves kept alone, so the next one overwrites its slot: if the second of three
    // is empty, the third lands in slot 1. kept never passes i, so the write stays in bounds.
    kept += boxes[kept].x1 < boxes[kept].x2 && boxes[kept].y1 < boxes[kept].y2;
  }
  boxes.resize(kept);
  // Empty rectangles set created too, so a list of them gives an empty region, while null rects or
  // a zero count gives kNoRegion.
  if (!created) return kNoRegion;
  std::unique_ptr<Region> region = context->spareRegions().Take();
  if (!region->SetBanded(context->bandBuilder().Bands(boxes))) {
    region->Clear();
    region->JoinEachBox(boxes);
  }
  return gdi_pixman::AddRegion(std::move(region));
}

int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
  Region* target = Find(destination);
  const Region* first = Find(source1);
  if (!target || !first) return ERROR;
  // Handled before source2 is looked up, so a copy ignores whatever handle is passed there.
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
  // pixman would clamp a region moved past the 32-bit coordinates into a malformed one:
  // such a move is refused and the region stays where it was.
  if (pixman_region32_not_empty(found->get())) {
    const pixman_box32_t* e = pixman_region32_extents(found->get());
    // The sums are made in 64 bits so that they cannot wrap before the test: an x2 of 2147483640
    // moved by 10 gives 2147483650, above the 32-bit maximum of 2147483647, and is refused.
    const auto fits = [](std::int64_t low, std::int64_t high) {
      return low >= std::numeric_limits<std::int32_t>::min() &&
             high <= std::numeric_limits<std::int32_t>::max();
    };
    if (!fits(std::int64_t{e->x1} + dx, std::int64_t{e->x2} + dx) ||
        !fits(std::int64_t{e->y1} + dy, std::int64_t{e->y2} + dy)) {
      return ERROR;
    }
  }
  pixman_region32_translate(found->get(), dx, dy);
  return gdi_pixman::RegionType(*found->get());
}

int GetRgnBox(HRGN region, RECT* box) {
  const Region* found = Find(region);
  if (!found || !box) return ERROR;
  const int type = gdi_pixman::RegionType(*found->get());
  // An empty region's extents need not lie at the origin, so a zero box is written instead.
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
  if (!context) return false;
  std::unique_ptr<Region> deleted =
      context->objects().TakeRegion(static_cast<std::intptr_t>(region));
  if (!deleted) return false;
  // The handle table has given up ownership by now; the object goes to the spares for a later
  // Take.
  context->spareRegions().Keep(std::move(deleted));
  return true;
}

}  // namespace gdi
