// The modal dialog built from its declarative description: a GtkDialog whose client area
// places the labels, lines, images and buttons at their pixel positions.
#pragma once

#include <gtk/gtk.h>

#include "platform/gtk/common/screen_change_watch.h"
#include "platform/platform.h"

namespace gtk_backend {

// How a route keeps the program's own windows below a dialog of the program's.
class DialogStacking {
 public:
  // The dialog is made and about to be shown.
  virtual void Opening(GtkWindow* dialog) = 0;
  // The dialog has closed and is about to be destroyed.
  virtual void Closed() = 0;

 protected:
  ~DialogStacking() = default;
};

// Returns the index of the button that closed the dialog, or -1 for the close box.
// Escape does nothing: the description has no cancel button. The window manager offers no
// way to minimise or maximise it: a minimised modal box would leave the pad taking no press
// and nothing to click, so one minimised anyway comes back, as it does on any press on the
// pad. Everything in it grows by `scale`, the desktop's text size, so its text is never cut.
// The drawing area that shows them reads their texts, one a line, as its accessible name.
// `stacking` may be null.
int RunModalDialog(const platform::DialogLayout& dialog, double scale,
                   ScreenChangeHandler& onScreenChange, DialogStacking* stacking);

// Gives the layout the label's text, font and width, as the dialog draws it.
void SetUpLabelLayout(PangoLayout* layout, const platform::DialogLabel& label);

}  // namespace gtk_backend
