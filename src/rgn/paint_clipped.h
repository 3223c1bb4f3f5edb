// Painting a stored shape's picture clipped to the shape, on any drawing target with an
// hdc and PaintPicture: a form or a picture box.
#pragma once

#include "rgn/region_kit.h"

namespace rgn {

template <typename Surface>
void RegionKit::PaintClipped(Surface& target, int shape, double x, double y) {
  const PixelOffset offset = PixelOffsetOf(x, y);
  const gdi::HRGN region = ShapeRegion(shape, 0, 0);
  gdi::OffsetRgn(region, offset.x, offset.y);
  gdi::SelectClipRgn(target.hdc(), region);
  target.PaintPicture(pictures_.PictureOf(shape), static_cast<float>(x), static_cast<float>(y));
  gdi::SelectClipRgn(target.hdc(), gdi::kNoRegion);
  gdi::DeleteObject(region);
}

}  // namespace rgn
