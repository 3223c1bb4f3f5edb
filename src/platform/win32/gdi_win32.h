// What the real-GDI layer offers the Windows backend and the tests on top of gdi.h:
// the native handles behind ours, and each platform's context.
#pragma once

#include <vector>

#include "native_handles.h"
#include "platform/box_with_margin.h"
#include "win32_gdi_context.h"

namespace gdi_win32 {

// The surface's size in pixels; false for a handle that is not a live surface.
bool SurfaceSize(gdi::HDC dc, int* width, int* height);

// Every write to a surface's pixels widens its drawn box; outside it the surface is all
// one fill pixel, so filling it with that pixel again only covers the box.
void MarkDrawn(gdi::HDC dc, const ::RECT& area);

// The pixels of a live surface, rows top to bottom, with what GDI drew on it so far; null
// for a handle that is not one.
const std::uint32_t* SurfaceBits(gdi::HDC dc, int* width, int* height);

// A new region, the union of the rectangles (none: an empty region), made as
// CreateRectsRgn makes it but left to the caller uncounted, for the system to own; null
// when GDI cannot make it.
::HRGN RectsRegion(const gdi::RECT* rects, std::size_t count);

// The region's rectangles; false when it is not a live region. `data` is room to read
// them into, kept by the caller so that a frame allocates nothing for it.
bool RegionRectangles(::HRGN region, std::vector<DWORD>& data,
                      std::vector<platform::Box>& rectangles);

}  // namespace gdi_win32
