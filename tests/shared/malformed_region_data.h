// RGNDATA that must give no region, whichever layer builds regions: the same table serves
// the pixman layer and the real GDI.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/gdi.h"

namespace region_data_cases {

inline const std::vector<gdi::RECT> kRocket = {{1, 1, 2, 3}, {1, 4, 2, 6}};

struct MalformedCase {
  const char* name;
  std::uint32_t dwSize, iType, nCount, nRgnSize;
  std::vector<gdi::RECT> rects;
  std::uint32_t count;  // the byte count handed over, and the buffer's size
};

// Cases print as their names (their padding bytes are not initialised).
inline void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

inline const MalformedCase kMalformed[] = {
    {"empty slot: all zero, as stored", 0, 0, 0, 0, {}, 0},
    {"empty slot: all zero, full slot size", 0, 0, 0, 0, {}, 32 + 9 * 16},
    {"count shorter than the header", 32, 1, 0, 0, {}, 31},
    {"dwSize too small", 16, 1, 2, 32, kRocket, 64},
    {"dwSize too large", 48, 1, 2, 32, kRocket, 64},
    {"iType zero", 32, 0, 2, 32, kRocket, 64},
    {"iType not rectangles", 32, 2, 2, 32, kRocket, 64},
    {"nCount one more than count holds", 32, 1, 3, 48, kRocket, 64},
    {"count one byte short of the rectangles", 32, 1, 2, 32, kRocket, 63},
    {"nCount whose byte size wraps to a small number", 32, 1, 0xFFFFFFFFu, 0xFFFFFFF0u, kRocket,
     64},
    {"nCount whose byte size wraps to zero", 32, 1, 0x10000000u, 0, {}, 32},
    {"nCount whose byte size plus header wraps", 32, 1, 0x0FFFFFFEu, 0xFFFFFFE0u, kRocket, 64},
};

}  // namespace region_data_cases
