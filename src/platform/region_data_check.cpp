#include "platform/region_data_check.h"

#include <cstring>

namespace region_data {

bool IsWellFormedRegionData(std::uint32_t count, const void* data) {
  gdi::RGNDATAHEADER header;
  if (data == nullptr || count < sizeof header) return false;
  std::memcpy(&header, data, sizeof header);  // the buffer need not be aligned
  if (header.dwSize != sizeof header || header.iType != gdi::RDH_RECTANGLES) return false;
  // nRgnSize is not checked, as Win32 does not; the byte count alone bounds the read.
  return header.nCount <= (count - sizeof header) / sizeof(gdi::RECT);
}

bool IsIdentity(const gdi::XFORM& xform) {
  return xform.eM11 == 1.0f && xform.eM12 == 0.0f && xform.eM21 == 0.0f && xform.eM22 == 1.0f &&
         xform.eDx == 0.0f && xform.eDy == 0.0f;
}

}  // namespace region_data
