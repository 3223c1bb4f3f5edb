// The modal dialog built from its declarative description: a GtkDialog whose client area
// places the labels, lines, images and buttons at their pixel positions.
#pragma once

#include "platform/platform.h"

namespace gtk_backend {

// Returns the index of the button that closed the dialog, or -1 for the close box.
// Escape does nothing: the description has no cancel button.
int RunModalDialog(const platform::DialogLayout& dialog);

}  // namespace gtk_backend
