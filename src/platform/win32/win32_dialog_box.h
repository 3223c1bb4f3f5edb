// A modal dialog built from a platform::DialogLayout: an empty in-memory dialog template run
// by DialogBoxIndirectParamW, filled with child controls in pixels when it opens.
#pragma once

#include "platform/device_scale.h"
#include "windows_api.h"

namespace win32 {

// Runs the dialog, owned by `owner` (which the dialog manager disables meanwhile), centred
// on the screen, its layout's logical pixels mapped by `scale`. Enter presses the
// default button; Escape does nothing. Returns the index of the button that closed it, or
// -1 for the close box.
int RunDialogBox(const platform::DialogLayout& layout, ::HWND owner,
                 const platform::DeviceScale& scale);

}  // namespace win32
