// The part of a window's rectangle its native window covers: the box of its region, so
// the system repaints, exposes and reshapes only that much. The program still places the
// window by its whole rectangle and works in its client pixels.
#pragma once

#include "platform/box_with_margin.h"
#include "windows_api.h"

namespace win32 {

// Logical client pixels.
using WindowBox = platform::Box;

// The region's bounding box cut to a width x height window; no region is the whole window.
// Empty for an empty region or one wholly outside.
WindowBox RegionBox(::HRGN region, int width, int height);

// Where the native window goes for a region's box. Hidden, it is the box itself. On
// screen, moving or resizing a window costs more than a reshape, so it keeps a margin
// around the box and moves only when the box leaves it or shrinks to a quarter of it.
// An empty box keeps the current place.
WindowBox NativeBox(const WindowBox& current, const WindowBox& wanted, int width, int height,
                    bool onScreen);

}  // namespace win32
