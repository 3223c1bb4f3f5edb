// RGNDATA as ExtCreateRegion receives it from the stored-shape tables. Windows takes some
// malformed data without complaint; this layer refuses what the pixman layer refuses, so a
// bad table fails the same way on every platform.
#pragma once

#include <cstdint>

#include "platform/gdi.h"

namespace gdi_win32 {

// A header of 32 bytes and type RDH_RECTANGLES, and as many rectangles as it says within
// the byte count. Empty and inverted rectangles are allowed: they add nothing.
bool IsWellFormedRegionData(std::uint32_t count, const void* data);

// Only the identity transform is supported, as on the other platforms.
bool IsIdentity(const gdi::XFORM& xform);

}  // namespace gdi_win32
