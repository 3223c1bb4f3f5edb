// A modal dialog built from a platform::DialogLayout: an empty in-memory dialog template run
// by DialogBoxIndirectParamW, filled with child controls in pixels when it opens.
#pragma once

#include "windows_api.h"

namespace win32 {

// Runs the dialog, owned by `owner` (which the dialog manager disables meanwhile), centred
// on the screen, its layout's logical pixels `scale` device pixels each. Enter presses the
// default button; Escape does nothing. Returns the index of the button that closed it, or
// -1 for the close box.
int RunDialogBox(const platform::DialogLayout& layout, ::HWND owner, int scale);

}  // namespace win32
