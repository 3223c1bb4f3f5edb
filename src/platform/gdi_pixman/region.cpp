#include "platform/gdi_pixman/region.h"

#include <utility>

#include "platform/gdi.h"

namespace gdi_pixman {

std::unique_ptr<Region> Region::FromBoxes(std::span<const pixman_box32_t> boxes) {
  auto result = std::make_unique<Region>();
  pixman_region32_fini(&result->region_);
  // pixman leaves a region it failed to fill safe to finish, so the destructor still runs.
  if (!pixman_region32_init_rects(&result->region_, boxes.data(), static_cast<int>(boxes.size())))
    return nullptr;
  return result;
}

std::unique_ptr<Region> Region::FromBox(const pixman_box32_t& box) {
  auto result = std::make_unique<Region>();
  if (box.x1 < box.x2 && box.y1 < box.y2) {
    pixman_region32_fini(&result->region_);
    pixman_region32_init_with_extents(&result->region_, &box);
  }
  return result;
}

std::unique_ptr<Region> Region::JoiningEachBox(std::span<const pixman_box32_t> boxes) {
  auto result = std::make_unique<Region>();
  for (const pixman_box32_t& box : boxes) {
    Region joined;
    if (pixman_region32_union_rect(joined.get(), result->get(), box.x1, box.y1,
                                   static_cast<unsigned>(box.x2 - box.x1),
                                   static_cast<unsigned>(box.y2 - box.y1)))
      std::swap(result->region_, joined.region_);
  }
  return result;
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
