// What the real-GDI layer offers the Windows backend and the tests on top of gdi.h:
// the native handles behind ours, and each platform's context.
#pragma once

#include "native_handles.h"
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

// A new region: every rectangle of `region` moved by (dx, dy) logical pixels, mapped to
// device pixels by `scale`, then moved by (deviceDx, deviceDy). Null when the region is
// not a live one or GDI cannot make the copy.
::HRGN InDevicePixels(::HRGN region, int dx, int dy, const platform::DeviceScale& scale,
                      int deviceDx, int deviceDy);

}  // namespace gdi_win32
