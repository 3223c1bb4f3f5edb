// A pixman region with its init/fini tied to the object's lifetime, keeping its rectangle
// storage when emptied, so that filling it again allocates nothing.
#pragma once

#include <pixman.h>

#include <memory>
#include <span>
#include <vector>

#include "platform/box_with_margin.h"

namespace gdi_pixman {

class Region {
 public:
  Region() { pixman_region32_init(&region_); }
  ~Region();
  Region(const Region&) = delete;
  Region& operator=(const Region&) = delete;

  // In place of what this one held, rectangles already in pixman's banded form (as
  // BandBuilder makes them). False when their storage cannot be allocated; the region is
  // then empty.
  bool SetBanded(std::span<const pixman_box32_t> banded);
  // An empty box (right <= left or bottom <= top) gives an empty region.
  void SetBox(const pixman_box32_t& box);
  // Each box joined to the region one at a time, for when SetBanded fails: a box that cannot
  // be joined is left out and the others still are.
  void JoinEachBox(std::span<const pixman_box32_t> boxes);
  // Back to empty, its rectangle storage kept for SetBanded.
  void Clear();

  pixman_region32_t* get() { return &region_; }
  const pixman_region32_t* get() const { return &region_; }

 private:
  // Moves the region's rectangle storage, if any, to kept_ (the larger one stays), leaving
  // the region empty.
  void KeepStorage();

  pixman_region32_t region_;
  // Storage allocated as pixman allocates its own, so that the region can hold it and
  // pixman free it; never the region's own data.
  pixman_region32_data_t* kept_ = nullptr;
};

// Regions let go of, emptied and kept to be filled again, so that making a region per frame
// allocates no object once the first frames have run. Every region the calls create is
// taken from here, so it never holds more than were alive at once.
class SpareRegions {
 public:
  // An empty region: a kept one when there is one.
  std::unique_ptr<Region> Take();
  void Keep(std::unique_ptr<Region> region);

 private:
  std::vector<std::unique_ptr<Region>> spare_;
};

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionType(const pixman_region32_t& region);

// The region's rectangles, banded top to bottom and left to right within a band.
inline std::span<const pixman_box32_t> Boxes(const pixman_region32_t& region) {
  int count = 0;
  // pixman only reads the region; its signature predates const.
  const pixman_box32_t* boxes =
      pixman_region32_rectangles(const_cast<pixman_region32_t*>(&region), &count);
  return {boxes, static_cast<std::size_t>(count)};
}

// The same rectangles, in place of what `out` held.
inline void CopyBoxes(const pixman_region32_t& region, std::vector<platform::Box>& out) {
  out.clear();
  for (const pixman_box32_t& box : Boxes(region)) out.push_back({box.x1, box.y1, box.x2, box.y2});
}

}  // namespace gdi_pixman
