// Counts of the GDI objects this layer made and has not seen freed. Windows can count GDI
// objects itself (GetGuiResources), but Wine always answers 0, so the layer keeps its own.
#pragma once

#include "windows_api.h"

namespace gdi_win32::live {

void RegionCreated(::HRGN region);
// True when the region was one of ours and owned by the caller.
bool RegionDeleted(::HRGN region);
// After a successful SetWindowRgn: the window now owns the region (none for 0) and the
// system has freed the one it owned before.
void RegionGivenToWindow(::HWND window, ::HRGN region);
void WindowDestroyed(::HWND window);

void BrushCreated(::HBRUSH brush);
void BrushDeleted(::HBRUSH brush);

void SurfaceCreated();
void SurfaceDeleted();

gdi::LiveObjects Count();

}  // namespace gdi_win32::live
