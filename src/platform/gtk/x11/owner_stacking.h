// The launch pad is an unmanaged window, and unmanaged windows stay above everything a
// window manager stacks, so no manager can keep a dialog above the pad. While a dialog of
// the pad's is open, the pad steps down to just below the dialog's frame, and back to its
// old place afterwards.
#pragma once

#include <gtk/gtk.h>

namespace gtk_backend {

class OwnerBelowDialog {
 public:
  // Watches `dialog` (not yet shown) and moves `owner` (may be null) below it once the
  // dialog is on screen.
  OwnerBelowDialog(GtkWindow* owner, GtkWindow* dialog);
  // Puts the owner back where it stood, before the dialog is destroyed.
  ~OwnerBelowDialog();
  OwnerBelowDialog(const OwnerBelowDialog&) = delete;
  OwnerBelowDialog& operator=(const OwnerBelowDialog&) = delete;

 private:
  static gboolean OnDialogMapped(GtkWidget* dialog, GdkEvent*, gpointer self);

  GtkWindow* owner_;
  GtkWindow* dialog_;
  unsigned long above_ = 0;  // the window just above the owner before it moved; 0 for none
  bool moved_ = false;
};

}  // namespace gtk_backend
