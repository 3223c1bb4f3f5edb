/*
 * Brings a dialog back when it is minimised, working from signals on the dialog itself. The state
 * change and the unmap may come in either order: whichever handler finds both done presents the
 * box, and a timeout stands in for an unmap that does not come. unmapped_ and wait_ carry what has
 * happened from one handler to the next. The signal handlers return FALSE, so GTK's own handling
 * of the event goes on.
 */
#include "platform/gtk/common/minimise_refusal.h"

namespace gtk_backend {

namespace {

// Far longer than a window manager takes between marking a window minimised and unmapping
// it in the same step, and short enough not to be seen as a delay.
constexpr guint kUnmapWaitMs = 200;

}  // namespace

MinimiseRefusal::MinimiseRefusal(GtkWindow* dialog) : dialog_(dialog) {
  g_signal_connect(dialog, "window-state-event", G_CALLBACK(OnStateChanged), this);
  g_signal_connect(dialog, "map-event", G_CALLBACK(OnMapped), this);
  g_signal_connect(dialog, "unmap-event", G_CALLBACK(OnUnmapped), this);
  g_signal_connect(dialog, "button-press-event", G_CALLBACK(OnPress), this);
}

// The handlers and the timeout hold this object as their data, so both go with it. The dialog must
// still exist here, since the disconnect uses it.
MinimiseRefusal::~MinimiseRefusal() {
  g_signal_handlers_disconnect_by_data(dialog_, this);
  if (wait_) g_source_remove(wait_);
}

bool MinimiseRefusal::Minimised() const {
  GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(dialog_));
  return window && (gdk_window_get_state(window) & GDK_WINDOW_STATE_ICONIFIED);
}

void MinimiseRefusal::Present() {
  if (wait_) g_source_remove(wait_);
  wait_ = 0;
  gtk_window_present(dialog_);
}

gboolean MinimiseRefusal::OnStateChanged(GtkWidget*, GdkEventWindowState* event, gpointer self) {
  auto& refusal = *static_cast<MinimiseRefusal*>(self);
  // The bit must be both changed and set, so a change of focus in a box already minimised does not
  // count, nor does its restoring.
  const bool minimised = event->changed_mask & event->new_window_state & GDK_WINDOW_STATE_ICONIFIED;
  if (!minimised) return FALSE;
  if (refusal.unmapped_) {
    refusal.Present();
  } else if (!refusal.wait_) {
    // The unmap has not come yet. A wait already running is kept, not started afresh.
    refusal.wait_ = g_timeout_add(kUnmapWaitMs, OnWaitOver, self);
  }
  return FALSE;
}

gboolean MinimiseRefusal::OnMapped(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<MinimiseRefusal*>(self)->unmapped_ = false;
  return FALSE;
}

gboolean MinimiseRefusal::OnUnmapped(GtkWidget*, GdkEvent*, gpointer self) {
  auto& refusal = *static_cast<MinimiseRefusal*>(self);
  refusal.unmapped_ = true;
  if (refusal.Minimised()) refusal.Present();
  return FALSE;
}

gboolean MinimiseRefusal::OnWaitOver(gpointer self) {
  auto& refusal = *static_cast<MinimiseRefusal*>(self);
  // Returning G_SOURCE_REMOVE ends this source, so its id is cleared first; Present() and the
  // destructor would otherwise remove it a second time.
  refusal.wait_ = 0;
  if (refusal.Minimised()) refusal.Present();
  return G_SOURCE_REMOVE;
}

gboolean MinimiseRefusal::OnPress(GtkWidget* dialog, GdkEventButton* event, gpointer self) {
  // The press may be on a child window inside the dialog, so toplevels are compared.
  if (gdk_window_get_toplevel(event->window) != gtk_widget_get_window(dialog)) {
    static_cast<MinimiseRefusal*>(self)->Present();
  }
  return FALSE;
}

}  // namespace gtk_backend
