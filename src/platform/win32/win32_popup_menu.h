// A popup menu at the mouse pointer, run to its end by TrackPopupMenu.
#pragma once

#include <vector>

#include "windows_api.h"

namespace win32 {

// Returns the index of the chosen item, or -1 when the menu closed without a choice.
int TrackMenuAtPointer(::HWND owner, const std::vector<platform::MenuItem>& items);

}  // namespace win32
