/*
 * Moves the owner window under a dialog's frame for as long as the dialog is open. Opening looks
 * up the owner and waits for the dialog's map-event; OnDialogMapped then notes the window above
 * the owner and restacks it. Closed uses that note to undo the move, so it needs the dialog and
 * the owner still there.
 */
#include "platform/gtk/x11/owner_stacking.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace gtk_backend {

namespace {

Display* XDisplayOf(GtkWindow* window) {
  return gdk_x11_display_get_xdisplay(gtk_widget_get_display(GTK_WIDGET(window)));
}

Window XWindowOf(GtkWindow* window) {
  return gdk_x11_window_get_xid(gtk_widget_get_window(GTK_WIDGET(window)));
}

// The child of the root that holds the window: the manager's frame, or the window itself.
Window TopLevelOf(Display* display, Window window) {
  // With a single frame around the dialog this takes two passes: the first finds the frame as
  // parent, the second finds the root as the frame's parent and returns the frame.
  for (;;) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return None;
    if (children) XFree(children);
    if (parent == root) return window;
    window = parent;
  }
}

// The child of the root stacked directly above `window`, or None when it is topmost.
Window StackedAbove(Display* display, Window window) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  Window above = None;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    // XQueryTree lists children bottom first: of A, B, C, asking for B yields C. Stopping one
    // short of the end leaves None for C.
    for (unsigned int i = 0; i + 1 < count; ++i) {
      if (children[i] == window) above = children[i + 1];
    }
  }
  if (children) XFree(children);
  return above;
}

// X accepts only a sibling with the same parent, which is why OnDialogMapped passes the dialog's
// frame and not the dialog itself.
void Restack(Display* display, Window window, Window sibling) {
  XWindowChanges changes{};
  changes.sibling = sibling;
  changes.stack_mode = Below;
  XConfigureWindow(display, window, CWSibling | CWStackMode, &changes);
}

}  // namespace

void OwnerBelowDialog::Opening(GtkWindow* dialog) {
  owner_ = ownerOf_();
  dialog_ = dialog;
  moved_ = false;
  if (owner_) g_signal_connect(dialog, "map-event", G_CALLBACK(OnDialogMapped), this);
}

void OwnerBelowDialog::Closed() {
  if (!owner_) return;
  g_signal_handlers_disconnect_by_data(dialog_, this);
  if (!moved_) return;
  Display* display = XDisplayOf(owner_);
  gdk_x11_display_error_trap_push(gtk_widget_get_display(GTK_WIDGET(owner_)));
  if (above_ != None) {
    Restack(display, XWindowOf(owner_), above_);
  } else {
    XRaiseWindow(display, XWindowOf(owner_));
  }
  // The window above may have gone meanwhile; then the owner stays where it is.
  gdk_x11_display_error_trap_pop_ignored(gtk_widget_get_display(GTK_WIDGET(owner_)));
}

gboolean OwnerBelowDialog::OnDialogMapped(GtkWidget*, GdkEvent*, gpointer self) {
  auto& stacking = *static_cast<OwnerBelowDialog*>(self);
  // A second map-event must not overwrite above_, which would then name the dialog's frame instead
  // of the owner's old place.
  if (stacking.moved_ || !gtk_widget_get_realized(GTK_WIDGET(stacking.owner_))) return FALSE;
  Display* display = XDisplayOf(stacking.owner_);
  const Window owner = XWindowOf(stacking.owner_);
  const Window frame = TopLevelOf(display, XWindowOf(stacking.dialog_));
  if (frame == None) return FALSE;
  stacking.above_ = StackedAbove(display, owner);
  if (stacking.above_ == frame) return FALSE;  // already right below it
  Restack(display, owner, frame);
  stacking.moved_ = true;
  return FALSE;
}

}  // namespace gtk_backend
