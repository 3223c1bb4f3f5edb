// Windows whose shape, geometry or picture changed since X last heard of them. A window
// reshaped and then drawn on within one frame reaches X once, with the right picture: at
// the next pending-event pass, before it is shown, or when the loop is next idle.
#pragma once

#include <glib.h>

#include <vector>

namespace gtk_backend {

class NativeWindow;

class PendingUpdates {
 public:
  PendingUpdates() = default;
  ~PendingUpdates();
  PendingUpdates(const PendingUpdates&) = delete;
  PendingUpdates& operator=(const PendingUpdates&) = delete;

  void Add(NativeWindow* window);
  void Remove(NativeWindow* window);
  // Sends every pending window's update to X, in the order they changed.
  void Flush();

 private:
  static gboolean OnIdle(gpointer self);

  std::vector<NativeWindow*> windows_;
  guint idleSource_ = 0;
};

}  // namespace gtk_backend
