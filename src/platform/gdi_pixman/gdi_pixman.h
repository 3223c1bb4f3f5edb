// What the pixman-backed region and drawing calls offer the backends built on them
// (headless, gtk) and the tests: window regions, surface images, live counts and
// injected failures. Product code never includes this.
#pragma once

#include <pixman.h>

#include <functional>

#include "platform/gdi.h"

namespace gdi_pixman {

// The window's region in client pixels, or null when it has none (its whole rectangle).
const pixman_region32_t* WindowRegion(gdi::HWND window);

// Called after every successful SetWindowRgn, with the window and the redraw flag.
void SetWindowRegionListener(std::function<void(gdi::HWND, bool redraw)> listener);

// A destroyed window frees the region it owns.
void ForgetWindow(gdi::HWND window);

// The pixman image behind a surface handle, or null.
pixman_image_t* SurfaceImage(gdi::HDC dc);

// The region behind a handle, or null when the handle is not a live region.
const pixman_region32_t* RegionOf(gdi::HRGN region);

// Makes region creations (ExtCreateRegion, CreateRectRgn, CreateRectRgnIndirect) number
// first to first + count - 1, counted from now starting at 1, return no region.
// A count of 0 cancels.
void FailRegionCreations(int first, int count = 1);
// The same for SetWindowRgn, which then returns 0.
void FailWindowRegionChanges(int first, int count = 1);

}  // namespace gdi_pixman
