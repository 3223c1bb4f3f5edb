// Some window managers (openbox) minimise a dialog whatever its hints say; minimised, a
// modal box leaves a program that takes no press and has nothing to click. So the box is
// presented again, which asks for the keyboard back too, as a modal box must hold it.
//
// Not as soon as the window manager marks it minimised: openbox marks it before it unmaps
// it, and a request to show it that openbox reads before the unmap is done still maps
// it, but focuses it with a time older than the unmap, which X ignores; the box then
// comes back without the keyboard. So it is presented once it is unmapped too, or after a
// short wait under a window manager that keeps minimised windows mapped.
//
// A press on any other window of the program (the pad) presents the box too: GTK hands
// such presses to the modal box, and the box may have slipped out of sight.
#pragma once

#include <gtk/gtk.h>

namespace gtk_backend {

class MinimiseRefusal {
 public:
  // Watches `dialog` from before its first show until this goes.
  explicit MinimiseRefusal(GtkWindow* dialog);
  ~MinimiseRefusal();
  MinimiseRefusal(const MinimiseRefusal&) = delete;
  MinimiseRefusal& operator=(const MinimiseRefusal&) = delete;

 private:
  static gboolean OnStateChanged(GtkWidget*, GdkEventWindowState* event, gpointer self);
  static gboolean OnMapped(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean OnUnmapped(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean OnWaitOver(gpointer self);
  static gboolean OnPress(GtkWidget*, GdkEventButton* event, gpointer self);

  bool Minimised() const;
  void Present();

  GtkWindow* dialog_;
  bool unmapped_ = false;
  guint wait_ = 0;  // the timeout source while waiting for the unmap; 0 for none
};

}  // namespace gtk_backend
