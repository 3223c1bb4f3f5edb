// The windows' standard GTK tooltips, kept off while a menu or a dialog is open: GTK would
// still show the pad's over an open modal box.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/gtk/common/gtk_platform_window.h"
#include "platform/nested_loop_hold.h"

namespace gtk_backend {

class ToolTips final : public platform::HeldDuringNestedLoops {
 public:
  // An empty text removes the window's tooltip.
  void Set(GtkPlatformWindow& window, const std::string& text);
  void Forget(const GtkPlatformWindow& window);
  // A window's GTK window was made again (for another visual): it gets its tooltip back.
  void Reapply();

 private:
  // No tooltip shows while a Hold lives.
  void Enable(bool on) override;
  void Apply(GtkPlatformWindow& window, const std::string& text) const;

  std::vector<std::pair<GtkPlatformWindow*, std::string>> windows_;
};

}  // namespace gtk_backend
