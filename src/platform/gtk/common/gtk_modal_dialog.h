// The modal dialog built from its declarative description: a GtkDialog whose client area
// places the labels, lines, images and buttons at their pixel positions.
#pragma once

#include <gtk/gtk.h>

#include "platform/gtk/common/screen_change_watch.h"
#include "platform/platform.h"

namespace gtk_backend {

// Returns the index of the button that closed the dialog, or -1 for the close box.
// Escape does nothing: the description has no cancel button. The dialog stays above
// `owner` (the launch pad, or null) and the window manager offers no way to minimise or
// maximise it: a minimised modal box would leave the pad taking no press and nothing to
// click, so one minimised anyway comes back, as it does on any press on the pad.
// Everything in it grows by `scale`, the desktop's text size, so its text is never cut.
// The drawing area that shows them reads their texts, one a line, as its accessible name.
int RunModalDialog(const platform::DialogLayout& dialog, GtkWindow* owner, double scale,
                   ScreenChangeHandler& onScreenChange);

// Gives the layout the label's text, font and width, as the dialog draws it.
void SetUpLabelLayout(PangoLayout* layout, const platform::DialogLabel& label);

}  // namespace gtk_backend
