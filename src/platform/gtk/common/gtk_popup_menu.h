// The popup menu: a GtkMenu at the pointer, run in a nested main loop until it closes.
#pragma once

#include <gtk/gtk.h>

#include <vector>

#include "platform/gtk/common/screen_change_watch.h"
#include "platform/platform.h"

namespace gtk_backend {

// The owner may be null. Returns the index of the chosen item, or -1 when the menu closed without a
// choice or could not be opened (another client holds the pointer).
int RunPopupMenu(GtkWindow* owner, const std::vector<platform::MenuItem>& items,
                 ScreenChangeHandler& onScreenChange);

}  // namespace gtk_backend
