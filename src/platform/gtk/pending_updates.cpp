#include "platform/gtk/pending_updates.h"

#include <gdk/gdkx.h>

#include <algorithm>

#include "platform/gtk/gtk_native_window.h"

namespace gtk_backend {

PendingUpdates::~PendingUpdates() {
  if (idleSource_ != 0) g_source_remove(idleSource_);
}

void PendingUpdates::Add(NativeWindow* window) {
  if (std::find(windows_.begin(), windows_.end(), window) == windows_.end()) {
    windows_.push_back(window);
  }
  // Before GTK's own redraws; gone again once run, so an idle program is never woken.
  if (idleSource_ == 0) idleSource_ = g_idle_add_full(G_PRIORITY_HIGH_IDLE, OnIdle, this, nullptr);
}

void PendingUpdates::Remove(NativeWindow* window) { std::erase(windows_, window); }

void PendingUpdates::Flush() {
  if (windows_.empty()) return;
  std::vector<NativeWindow*> windows;
  windows.swap(windows_);
  // No other client, a compositor above all, is served between a window's new box, shape
  // and picture: no frame shows one without the others.
  GdkDisplay* display = gdk_display_get_default();
  gdk_x11_display_grab(display);
  for (NativeWindow* window : windows) window->SendUpdate();
  gdk_x11_display_ungrab(display);
}

gboolean PendingUpdates::OnIdle(gpointer self) {
  auto& updates = *static_cast<PendingUpdates*>(self);
  updates.idleSource_ = 0;
  updates.Flush();
  return G_SOURCE_REMOVE;
}

}  // namespace gtk_backend
