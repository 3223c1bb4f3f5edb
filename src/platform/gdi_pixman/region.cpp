#include "platform/gdi_pixman/region.h"

#include <utility>

#include "platform/gdi.h"

namespace gdi_pixman {

bool Region::SetBoxes(std::span<const pixman_box32_t> boxes) {
  pixman_region32_fini(&region_);
  // pixman leaves a region it failed to fill safe to finish, so the destructor still runs.
  return pixman_region32_init_rects(&region_, boxes.data(), static_cast<int>(boxes.size()));
}

void Region::SetBox(const pixman_box32_t& box) {
  Clear();
  if (box.x1 < box.x2 && box.y1 < box.y2) {
    pixman_region32_fini(&region_);
    pixman_region32_init_with_extents(&region_, &box);
  }
}

void Region::JoinEachBox(std::span<const pixman_box32_t> boxes) {
  for (const pixman_box32_t& box : boxes) {
    Region joined;
    if (pixman_region32_union_rect(joined.get(), get(), box.x1, box.y1,
                                   static_cast<unsigned>(box.x2 - box.x1),
                                   static_cast<unsigned>(box.y2 - box.y1)))
      std::swap(region_, joined.region_);
  }
}

void Region::Clear() {
  pixman_region32_fini(&region_);
  pixman_region32_init(&region_);
}

std::unique_ptr<Region> SpareRegions::Take() {
  if (spare_.empty()) return std::make_unique<Region>();
  std::unique_ptr<Region> region = std::move(spare_.back());
  spare_.pop_back();
  return region;
}

void SpareRegions::Keep(std::unique_ptr<Region> region) {
  if (!region) return;
  region->Clear();
  spare_.push_back(std::move(region));
}

int RegionType(const pixman_region32_t& region) {
  switch (pixman_region32_n_rects(&region)) {
    case 0:
      return gdi::NULLREGION;
    case 1:
      return gdi::SIMPLEREGION;
    default:
      return gdi::COMPLEXREGION;
  }
}

}  // namespace gdi_pixman
