// The windows' standard GTK tooltips, kept off while a menu or a dialog is open: GTK would
// still show the pad's over an open modal box.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace gtk_backend {

class ToolTips {
 public:
  // An empty text removes the window's tooltip.
  void Set(GtkWindow* window, const std::string& text);
  void Forget(GtkWindow* window);

  // No tooltip shows while one lives.
  class Hold {
   public:
    explicit Hold(ToolTips& tips);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    ToolTips& tips_;
  };

 private:
  void Enable(bool on);

  std::vector<GtkWidget*> windows_;
  int holds_ = 0;
};

}  // namespace gtk_backend
