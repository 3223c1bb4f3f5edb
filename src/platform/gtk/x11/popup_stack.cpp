/*
 * Hands out the popups that show platform windows and tracks in top_ the one last raised, which
 * decides where the next window goes. Show picks a window's own popup, the shared one on top, or a
 * further shared one taken from the spares. Hide takes the window out again and recycles an
 * emptied shared popup while spares are short.
 */
#include "platform/gtk/x11/popup_stack.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>

#include "platform/gtk/x11/x_platform_window.h"
#include "platform/gtk/x11/x_popup.h"

namespace gtk_backend {

PopupStack::PopupStack(PendingUpdates& updates, const DeviceGrid& grid)
    : updates_(updates), grid_(grid) {}

PopupStack::~PopupStack() = default;

namespace {

constexpr std::size_t kSpares = 2;

}  // namespace

void PopupStack::Prepare() {
  while (spares_.size() < kSpares) spares_.push_back(std::make_unique<XPopup>(updates_, grid_));
}

void PopupStack::FitVisuals(std::vector<XPopup*> popups) {
  spares_.clear();
  for (const auto& shared : shared_) popups.push_back(shared.get());
  std::erase_if(popups, [](const XPopup* popup) { return popup->VisualFits(); });
  if (popups.empty()) return;
  // X's stacking order, read once, bottom first.
  GdkDisplay* display = gdk_display_get_default();
  Display* xdisplay = GDK_DISPLAY_XDISPLAY(display);
  ::Window root = 0, parent = 0;
  ::Window* children = nullptr;
  unsigned int count = 0;
  XQueryTree(xdisplay, DefaultRootWindow(xdisplay), &root, &parent, &children, &count);
  const std::vector<::Window> stacked(children, children + count);
  if (children) XFree(children);
  // A popup the root does not list gets the index past the end and so sorts as topmost.
  const auto place = [&](const XPopup* popup) {
    return std::find(stacked.begin(), stacked.end(), popup->Xid()) - stacked.begin();
  };
  std::sort(popups.begin(), popups.end(),
            [&](const XPopup* a, const XPopup* b) { return place(a) < place(b); });
  std::vector<XPopup*> shown;
  for (XPopup* popup : popups) {
    if (popup->Remake()) shown.push_back(popup);
  }
  // Raised bottom first, each lands above the one before, so their old order returns and top_ ends
  // at the last.
  for (XPopup* popup : shown) {
    popup->ShowOnTop();
    top_ = popup;
  }
}

std::unique_ptr<XPopup> PopupStack::TakeSpare(bool shared, const std::string& name) {
  std::unique_ptr<XPopup> popup;
  if (spares_.empty()) {
    popup = std::make_unique<XPopup>(updates_, grid_);
  } else {
    popup = std::move(spares_.back());
    spares_.pop_back();
  }
  popup->SetShared(shared);
  popup->SetName(name);
  return popup;
}

std::unique_ptr<XPopup> PopupStack::NewOwnPopup(XPlatformWindow& window) {
  std::unique_ptr<XPopup> popup = TakeSpare(false, window.Name());
  popup->Add(&window);
  return popup;
}

XPopup& PopupStack::Show(XPlatformWindow& window) {
  XPopup* popup = window.OwnPopup();
  if (!popup) {
    // Looking for top_ among the shared popups also settles the other cases: if a window's own
    // popup was raised last, or top_ is null, nothing matches and a further shared popup goes
    // above.
    const auto top = std::find_if(shared_.begin(), shared_.end(),
                                  [&](const auto& shared) { return shared.get() == top_; });
    if (top != shared_.end()) {
      popup = top->get();
    } else {
      popup = shared_.emplace_back(TakeSpare(true, window.Name())).get();
    }
  }
  popup->Add(&window);
  popup->ShowOnTop();
  top_ = popup;
  return *popup;
}

void PopupStack::Hide(XPlatformWindow& window, XPopup& popup) {
  if (!popup.Shared()) {
    popup.Hide();
    return;
  }
  popup.Remove(&window);
  if (!popup.Empty()) return;
  // top_ must let go before the popup becomes a spare or is destroyed; the next window without its
  // own popup then starts another shared one.
  Forget(popup);
  const auto emptied = std::find_if(shared_.begin(), shared_.end(),
                                    [&](const auto& shared) { return shared.get() == &popup; });
  // Left empty, it is a spare while spares are wanted; else it goes.
  if (spares_.size() < kSpares) {
    popup.Hide();
    popup.SetName("");
    spares_.push_back(std::move(*emptied));
  }
  // If the popup became a spare, this removes only the emptied pointer; otherwise it destroys the
  // popup, and the reference passed in is dead from here.
  shared_.erase(emptied);
}

std::vector<const XPopup*> PopupStack::Shared() const {
  std::vector<const XPopup*> shared;
  for (const auto& popup : shared_) shared.push_back(popup.get());
  return shared;
}

void PopupStack::Forget(const XPopup& popup) {
  if (top_ == &popup) top_ = nullptr;
}

}  // namespace gtk_backend
