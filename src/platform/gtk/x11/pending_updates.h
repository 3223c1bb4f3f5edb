// Popups whose shape, geometry or picture changed since X last heard of them. A window
// reshaped and then drawn on within one frame reaches X once, with the right picture: at
// the next pending-event pass, before it is shown, or when the loop is next idle.
#pragma once

#include <glib.h>

#include <vector>

namespace gtk_backend {

class XPopup;

class PendingUpdates {
 public:
  PendingUpdates() = default;
  ~PendingUpdates();
  PendingUpdates(const PendingUpdates&) = delete;
  PendingUpdates& operator=(const PendingUpdates&) = delete;

  // While one is held, shared popups wait: a timer's callback changes many of their windows,
  // each followed by a pass over pending events, and each pass would send the whole popup
  // again. Sent when the last hold ends.
  class SharedHold {
   public:
    explicit SharedHold(PendingUpdates& updates);
    ~SharedHold();
    SharedHold(const SharedHold&) = delete;
    SharedHold& operator=(const SharedHold&) = delete;

   private:
    PendingUpdates& updates_;
  };
  // A nested loop (a menu, a dialog) runs on its own: what waits goes out as it starts,
  // and nothing waits while it runs.
  void EnterNestedLoop();
  void LeaveNestedLoop();

  void Add(XPopup* popup);
  void Remove(XPopup* popup);
  // Sends every pending popup's update to X, in the order they changed, but for shared
  // popups while held.
  void Flush();

 private:
  static gboolean OnIdle(gpointer self);

  std::vector<XPopup*> popups_;
  int held_ = 0;
  // The holds of the loops the nested loops run in, innermost last.
  std::vector<int> outerHolds_;
  guint idleSource_ = 0;
};

}  // namespace gtk_backend
