// The program's windows on X are unmanaged, and unmanaged windows stay above everything a
// window manager stacks, so no manager can keep a dialog above them. While a dialog of the
// program's is open, the program's X windows on screen step down to just below the dialog's
// frame, as a newly shown window goes above the rest, and back to their old place
// afterwards.
#pragma once

#include <X11/Xlib.h>
#include <gtk/gtk.h>

#include <functional>
#include <vector>

#include "platform/gtk/common/gtk_modal_dialog.h"

namespace gtk_backend {

class ProgramBelowDialog final : public DialogStacking {
 public:
  // `shown` lists the program's X windows on screen, in any order.
  explicit ProgramBelowDialog(std::function<std::vector<::Window>()> shown);
  ProgramBelowDialog(const ProgramBelowDialog&) = delete;
  ProgramBelowDialog& operator=(const ProgramBelowDialog&) = delete;

  // Watches the dialog (not yet shown) and moves the windows below it once it is on screen.
  void Opening(GtkWindow* dialog) override;
  // Puts the windows back where they stood, before the dialog is destroyed.
  void Closed() override;

 private:
  static gboolean OnDialogMapped(GtkWidget* dialog, GdkEvent*, gpointer self);

  std::function<std::vector<::Window>()> shown_;
  GtkWindow* dialog_ = nullptr;
  // The windows moved, top first, and the window that was just above them; None for none.
  std::vector<::Window> moved_;
  ::Window above_ = None;
};

}  // namespace gtk_backend
