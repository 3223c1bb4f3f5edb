// ExtCreateRegion: a region from RGNDATA, read only within the byte count it is given.
#include <cstring>
#include <utility>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi_pixman/gdi_calls.h"
#include "platform/gdi_pixman/gdi_pixman.h"
#include "platform/region_data_check.h"

namespace gdi {
namespace {

constexpr std::uint32_t kHeaderSize = sizeof(RGNDATAHEADER);
constexpr std::uint32_t kRectSize = sizeof(RECT);

// False when the data is malformed or the rectangles cannot be allocated.
bool FillFromData(gdi_pixman::GdiContext& context, gdi_pixman::Region& region,
                  std::uint32_t count, const void* data) {
  if (!region_data::IsWellFormedRegionData(count, data)) return false;
  const auto* bytes = static_cast<const unsigned char*>(data);
  RGNDATAHEADER header;
  std::memcpy(&header, bytes, kHeaderSize);  // the buffer need not be aligned

  std::vector<pixman_box32_t>& boxes = context.batchBoxes();
  boxes.clear();
  for (std::uint32_t i = 0; i < header.nCount; ++i) {
    RECT rect;
    std::memcpy(&rect, bytes + kHeaderSize + std::size_t{i} * kRectSize, kRectSize);
    if (rect.right > rect.left && rect.bottom > rect.top)
      boxes.push_back({rect.left, rect.top, rect.right, rect.bottom});
  }
  return region.SetBanded(context.bandBuilder().Bands(boxes));
}

}  // namespace

HRGN ExtCreateRegion(const XFORM* xform, std::uint32_t count, const void* data) {
  if (gdi_pixman::RegionCreationFails()) return kNoRegion;
  if (xform && !region_data::IsIdentity(*xform)) return kNoRegion;
  gdi_pixman::GdiContext& context = *gdi_pixman::GdiContext::Current();
  gdi_pixman::SpareRegions& spare = context.spareRegions();
  std::unique_ptr<gdi_pixman::Region> region = spare.Take();
  if (!FillFromData(context, *region, count, data)) {
    spare.Keep(std::move(region));
    return kNoRegion;
  }
  return gdi_pixman::AddRegion(std::move(region));
}

}  // namespace gdi
