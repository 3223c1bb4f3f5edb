// What the gdi.h calls share: finding and adding objects in the current context. Every
// finder gives null, and every creation no object, when no context lives.
#pragma once

#include <memory>

#include "platform/gdi.h"
#include "platform/gdi_pixman/object_table.h"
#include "platform/gdi_pixman/region.h"
#include "platform/gdi_pixman/surface.h"

namespace gdi_pixman {

Region* FindRegion(gdi::HRGN region);
Brush* FindBrush(gdi::HBRUSH brush);
Surface* FindSurface(gdi::HDC dc);

// Counts one region creation; true when it is to fail.
bool RegionCreationFails();
// A new region in the table, or kNoRegion when it is null or the table is full.
gdi::HRGN AddRegion(std::unique_ptr<Region> region);

}  // namespace gdi_pixman
