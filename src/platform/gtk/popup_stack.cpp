/*
 * Decides which X popup shows a window: its own if it has one, else a shared one. Show joins the
 * shared popup on top or turns the spare into a new one; Hide takes the window out and may keep
 * the emptied popup as the spare.
 */
#include "platform/gtk/popup_stack.h"

#include <algorithm>

#include "platform/gtk/gtk_native_window.h"
#include "platform/gtk/x_popup.h"

namespace gtk_backend {

PopupStack::PopupStack(PendingUpdates& updates, int scale) : updates_(updates), scale_(scale) {}

PopupStack::~PopupStack() = default;

void PopupStack::Prepare() {
  if (!spare_) spare_ = std::make_unique<XPopup>(updates_, scale_, true);
}

std::unique_ptr<XPopup> PopupStack::NewOwnPopup(NativeWindow& window) {
  auto popup = std::make_unique<XPopup>(updates_, scale_, false);
  popup->SetName(window.Name());
  popup->Add(&window);
  return popup;
}

XPopup& PopupStack::Show(NativeWindow& window) {
  XPopup* popup = window.OwnPopup();
  if (!popup) {
    // If a window's own popup was shown last, top_ matches no shared one, and a new shared popup
    // is started above it.
    const auto top = std::find_if(shared_.begin(), shared_.end(),
                                  [&](const auto& shared) { return shared.get() == top_; });
    if (top != shared_.end()) {
      popup = top->get();
    } else {
      Prepare();
      popup = shared_.emplace_back(std::move(spare_)).get();
      popup->SetName(window.Name());
    }
  }
  popup->Add(&window);
  popup->ShowOnTop();
  top_ = popup;
  return *popup;
}

void PopupStack::Hide(NativeWindow& window, XPopup& popup) {
  if (!popup.Shared()) {
    popup.Hide();
    return;
  }
  popup.Remove(&window);
  if (!popup.Empty()) return;
  // Show must not join a popup that is about to become the spare or be destroyed.
  Forget(popup);
  const auto emptied = std::find_if(shared_.begin(), shared_.end(),
                                    [&](const auto& shared) { return shared.get() == &popup; });
  // Left empty, it is the spare if there is none; else it goes.
  if (!spare_) {
    popup.Hide();
    popup.SetName("");
    spare_ = std::move(*emptied);
  }
  // Erases an empty slot if the popup became the spare, else destroys it.
  shared_.erase(emptied);
}

void PopupStack::Forget(const XPopup& popup) {
  if (top_ == &popup) top_ = nullptr;
}

}  // namespace gtk_backend
