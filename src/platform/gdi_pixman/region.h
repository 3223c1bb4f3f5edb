// A pixman region with its init/fini tied to the object's lifetime.
#pragma once

#include <pixman.h>

#include <memory>
#include <span>
#include <vector>

namespace gdi_pixman {

class Region {
 public:
  Region() { pixman_region32_init(&region_); }
  ~Region() { pixman_region32_fini(&region_); }
  Region(const Region&) = delete;
  Region& operator=(const Region&) = delete;

  // The boxes' region in place of what this one held. False when pixman cannot allocate
  // the rectangles; the region is then safe to finish.
  bool SetBoxes(std::span<const pixman_box32_t> boxes);
  // An empty box (right <= left or bottom <= top) gives an empty region.
  void SetBox(const pixman_box32_t& box);
  // Each box joined to the region one at a time, for when SetBoxes fails: a box that cannot
  // be joined is left out and the others still are.
  void JoinEachBox(std::span<const pixman_box32_t> boxes);
  // Back to empty, giving up its rectangles.
  void Clear();

  pixman_region32_t* get() { return &region_; }
  const pixman_region32_t* get() const { return &region_; }

 private:
  pixman_region32_t region_;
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

}  // namespace gdi_pixman
