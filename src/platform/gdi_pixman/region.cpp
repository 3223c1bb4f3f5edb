/*
 * Fills pixman regions while reusing their rectangle storage, so repeated changes seldom allocate.
 * SetBanded, SetBox and Clear first call KeepStorage, which empties the region and holds on to its
 * block; SetBanded then hands that block back to the region when it is large enough. SpareRegions
 * does the same one level up, clearing released regions and handing them out again.
 */
#include "platform/gdi_pixman/region.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/gdi.h"

namespace gdi_pixman {

namespace {

// Storage is rounded up to a power of two, so regions of varying size settle quickly.
constexpr long kLeastStorage = 16;

long StorageFor(std::size_t rectangles) {
  // 17 rectangles get room for 32; 16 or fewer get 16.
  long size = kLeastStorage;
  while (size < static_cast<long>(rectangles)) size *= 2;
  return size;
}

pixman_box32_t* RectanglesOf(pixman_region32_data_t* data) {
  return reinterpret_cast<pixman_box32_t*>(data + 1);
}

}  // namespace

Region::~Region() {
  pixman_region32_fini(&region_);
  std::free(kept_);
}

void Region::KeepStorage() {
  pixman_region32_data_t* data = region_.data;
  // Only a block the region owns has a size above 0: a single box has null data, and the shared
  // empty data has size 0. The larger block is kept, and the smaller one, or null, is freed.
  if (data && data->size > 0) {
    if (!kept_ || kept_->size < data->size) std::swap(kept_, data);
    std::free(data);
  }
  // With its storage gone the region is empty; init gives pixman's shared empty data.
  pixman_region32_init(&region_);
}

// The boxes must already be in pixman's banded form, as they are copied unchecked, and must not
// lie in this region's own storage, which is let go first. On a false return the region is empty.
bool Region::SetBanded(std::span<const pixman_box32_t> banded) {
  KeepStorage();
  if (banded.empty()) return true;
  if (banded.size() == 1) {
    pixman_region32_init_with_extents(&region_, &banded[0]);
    return true;
  }
  if (!kept_ || kept_->size < static_cast<long>(banded.size())) {
    std::free(kept_);
    const long size = StorageFor(banded.size());
    kept_ = static_cast<pixman_region32_data_t*>(
        std::malloc(sizeof(pixman_region32_data_t) + size * sizeof(pixman_box32_t)));
    if (!kept_) return false;
    kept_->size = size;
  }
  // The region now owns the block; leaving it in kept_ too would free it twice.
  pixman_region32_data_t* data = std::exchange(kept_, nullptr);
  data->numRects = static_cast<long>(banded.size());
  std::memcpy(RectanglesOf(data), banded.data(), banded.size() * sizeof(pixman_box32_t));
  // Bands run top to bottom, so the first and last boxes give the y edges, but x needs a scan: (0,
  // 0, 10, 5) and (-5, 5, 3, 9) give (-5, 0, 10, 9).
  pixman_box32_t extents = {banded.front().x1, banded.front().y1, banded.front().x2,
                            banded.back().y2};
  for (const pixman_box32_t& box : banded) {
    extents.x1 = std::min(extents.x1, box.x1);
    extents.x2 = std::max(extents.x2, box.x2);
  }
  region_.extents = extents;
  region_.data = data;
  return true;
}

void Region::SetBox(const pixman_box32_t& box) {
  KeepStorage();
  if (box.x1 < box.x2 && box.y1 < box.y2) pixman_region32_init_with_extents(&region_, &box);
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

void Region::Clear() { KeepStorage(); }

std::unique_ptr<Region> SpareRegions::Take() {
  if (spare_.empty()) return std::make_unique<Region>();
  std::unique_ptr<Region> region = std::move(spare_.back());
  spare_.pop_back();
  return region;
}

void SpareRegions::Keep(std::unique_ptr<Region> region) {
  if (!region) return;
  // Clearing here is what lets Take promise an empty region.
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
