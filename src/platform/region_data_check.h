// RGNDATA as ExtCreateRegion receives it from the stored-shape tables. Windows takes some
// malformed data without complaint; both region layers refuse the same data through this
// one check, so a bad table fails the same way on every platform.
#pragma once

#include <cstdint>

#include "platform/gdi.h"

namespace region_data {

// A header of 32 bytes and type RDH_RECTANGLES, and as many rectangles as it says within
// the byte count. Empty and inverted rectangles are allowed: they add nothing.
bool IsWellFormedRegionData(std::uint32_t count, const void* data);

// Only the identity transform is supported, as on the other platforms.
bool IsIdentity(const gdi::XFORM& xform);

}  // namespace region_data
