// The windows' standard GTK tooltips, kept off while a menu or a dialog is open: GTK would
// still show the pad's over an open modal box.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "platform/nested_loop_hold.h"

namespace gtk_backend {

class ToolTips final : public platform::HeldDuringNestedLoops {
 public:
  // An empty text removes the window's tooltip.
  void Set(GtkWindow* window, const std::string& text);
  void Forget(GtkWindow* window);

 private:
  // No tooltip shows while a Hold lives.
  void Enable(bool on) override;

  std::vector<GtkWidget*> windows_;
};

}  // namespace gtk_backend
