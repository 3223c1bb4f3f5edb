// A pixman region with its init/fini tied to the object's lifetime.
#pragma once

#include <pixman.h>

#include <memory>
#include <span>

namespace gdi_pixman {

class Region {
 public:
  Region() { pixman_region32_init(&region_); }
  ~Region() { pixman_region32_fini(&region_); }
  Region(const Region&) = delete;
  Region& operator=(const Region&) = delete;

  // Null when pixman cannot allocate the rectangles.
  static std::unique_ptr<Region> FromBoxes(std::span<const pixman_box32_t> boxes);
  // An empty box (right <= left or bottom <= top) gives an empty region.
  static std::unique_ptr<Region> FromBox(const pixman_box32_t& box);
  // The boxes joined one at a time, for when FromBoxes fails: a box that cannot be joined
  // is left out and the others still are.
  static std::unique_ptr<Region> JoiningEachBox(std::span<const pixman_box32_t> boxes);

  pixman_region32_t* get() { return &region_; }
  const pixman_region32_t* get() const { return &region_; }

 private:
  pixman_region32_t region_;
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
