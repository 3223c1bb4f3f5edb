// The launch pad is an unmanaged window, and unmanaged windows stay above everything a
// window manager stacks, so no manager can keep a dialog above the pad. While a dialog of
// the pad's is open, the pad steps down to just below the dialog's frame, and back to its
// old place afterwards.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <utility>

#include "platform/gtk/common/gtk_modal_dialog.h"

namespace gtk_backend {

class OwnerBelowDialog final : public DialogStacking {
 public:
  // `owner` names the window to move as a dialog opens; it may name none.
  explicit OwnerBelowDialog(std::function<GtkWindow*()> owner) : ownerOf_(std::move(owner)) {}
  OwnerBelowDialog(const OwnerBelowDialog&) = delete;
  OwnerBelowDialog& operator=(const OwnerBelowDialog&) = delete;

  // Watches the dialog (not yet shown) and moves the owner below it once it is on screen.
  void Opening(GtkWindow* dialog) override;
  // Puts the owner back where it stood, before the dialog is destroyed.
  void Closed() override;

 private:
  static gboolean OnDialogMapped(GtkWidget* dialog, GdkEvent*, gpointer self);

  std::function<GtkWindow*()> ownerOf_;
  GtkWindow* owner_ = nullptr;
  GtkWindow* dialog_ = nullptr;
  unsigned long above_ = 0;  // the window just above the owner before it moved; 0 for none
  bool moved_ = false;
};

}  // namespace gtk_backend
