// What the real-GDI layer offers the Windows backend and the tests on top of gdi.h:
// the native handles behind ours, and the end of a window's region ownership.
#pragma once

#include "native_handles.h"

namespace gdi_win32 {

// The window is being destroyed: the region it owns goes with it.
void ForgetWindow(gdi::HWND window);

// The surface's size in pixels; false for a handle that is not a live surface.
bool SurfaceSize(gdi::HDC dc, int* width, int* height);

// Every write to a surface's pixels widens its drawn box; outside it the surface is all
// one fill pixel, so filling it with that pixel again only covers the box.
void MarkDrawn(gdi::HDC dc, const ::RECT& area);

}  // namespace gdi_win32
