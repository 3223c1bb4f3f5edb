#include "platform/gtk/x11/pending_updates.h"

#include <gdk/gdkx.h>

#include <algorithm>

#include "platform/gtk/x11/x_popup.h"

namespace gtk_backend {

PendingUpdates::SharedHold::SharedHold(PendingUpdates& updates) : updates_(updates) {
  ++updates_.held_;
}

PendingUpdates::SharedHold::~SharedHold() {
  if (--updates_.held_ == 0) updates_.Flush();
}

void PendingUpdates::EnterNestedLoop() {
  outerHolds_.push_back(held_);
  held_ = 0;
  Flush();
}

void PendingUpdates::LeaveNestedLoop() {
  held_ = outerHolds_.back();
  outerHolds_.pop_back();
}

PendingUpdates::~PendingUpdates() {
  if (idleSource_ != 0) g_source_remove(idleSource_);
}

void PendingUpdates::Add(XPopup* popup) {
  if (std::find(popups_.begin(), popups_.end(), popup) == popups_.end()) {
    popups_.push_back(popup);
  }
  // Before GTK's own redraws; gone again once run, so an idle program is never woken.
  if (idleSource_ == 0) idleSource_ = g_idle_add_full(G_PRIORITY_HIGH_IDLE, OnIdle, this, nullptr);
}

void PendingUpdates::Remove(XPopup* popup) { std::erase(popups_, popup); }

void PendingUpdates::Flush() {
  std::vector<XPopup*> sending;
  std::erase_if(popups_, [&](XPopup* popup) {
    if (held_ > 0 && popup->Shared()) return false;
    sending.push_back(popup);
    return true;
  });
  if (sending.empty()) return;
  // No other client, a compositor above all, is served between a popup's new box, shape
  // and picture: no frame shows one without the others.
  GdkDisplay* display = gdk_display_get_default();
  gdk_x11_display_grab(display);
  for (XPopup* popup : sending) popup->SendUpdate();
  gdk_x11_display_ungrab(display);
}

gboolean PendingUpdates::OnIdle(gpointer self) {
  auto& updates = *static_cast<PendingUpdates*>(self);
  updates.idleSource_ = 0;
  updates.Flush();
  return G_SOURCE_REMOVE;
}

}  // namespace gtk_backend
