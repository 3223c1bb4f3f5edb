/*
 * Keeps the popup behind each surface id and collects what changes on them. A window's own surface
 * starts as a record of name, box and shape; the first raise, or a call for its GTK window, turns
 * the record into a popup, while the model's shared surfaces get a popup at once. A change to a
 * popup puts it on a pending list, and Flush, called directly or from an idle source, empties that
 * list under one server grab.
 */
#include "platform/gtk/x11/x_surfaces.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <utility>

#include "platform/gtk/x11/x_window_setup.h"

namespace gtk_backend {

XSurfaces::XSurfaces(const DeviceGrid& grid,
                     std::function<void(const surfaces::Press&, int)> onPress)
    : grid_(grid), onPress_(std::move(onPress)) {
  model_.KeepSpares(false);
}

XSurfaces::~XSurfaces() {
  // The source holds a bare pointer to this object, so it must not outlive it.
  if (idleSource_ != 0) g_source_remove(idleSource_);
}

surfaces::SurfaceId XSurfaces::NewOwnSurface() {
  const surfaces::SurfaceId id{++lastId_};
  unmade_.emplace(id, Unmade{});
  if (keepReady_ && !ready_) ready_ = std::make_unique<XPopup>(*this, grid_);
  return id;
}

void XSurfaces::KeepSpares() {
  model_.KeepSpares(true);
  keepReady_ = true;
  if (!ready_) ready_ = std::make_unique<XPopup>(*this, grid_);
}

GtkWindow* XSurfaces::WindowOf(surfaces::SurfaceId surface) { return Popup(surface).Window(); }

std::vector<::Window> XSurfaces::Shown() const {
  std::vector<::Window> shown;
  for (const surfaces::SurfaceId id : model_.Stack()) {
    const auto found = popups_.find(id);
    // A stacked surface without a popup has no X window to report. Using find rather than
    // operator[] also keeps this lookup from adding an empty entry.
    if (found != popups_.end()) shown.push_back(found->second->Xid());
  }
  return shown;
}

XPopup& XSurfaces::Popup(surfaces::SurfaceId surface) {
  // For a new id operator[] leaves a null pointer, filled just below from the spare or with a
  // fresh popup.
  std::unique_ptr<XPopup>& popup = popups_[surface];
  if (!popup) {
    popup = ready_ ? std::move(ready_) : std::make_unique<XPopup>(*this, grid_);
    popup->Serve(surface);
    // Replays what was asked while there was no window. An id without a record gets the defaults
    // here: no name, a 1 x 1 box at (0, 0) and no shape. The record is erased last because `asked`
    // refers to it.
    const Unmade& asked = unmade_[surface];
    popup->SetName(asked.name);
    popup->Place(asked.box);
    popup->Shape(asked.shape);
    unmade_.erase(surface);
  }
  return *popup;
}

XSurfaces::Unmade* XSurfaces::UnmadeOf(surfaces::SurfaceId surface) {
  const auto found = unmade_.find(surface);
  return found == unmade_.end() ? nullptr : &found->second;
}

surfaces::SurfaceId XSurfaces::Create() {
  const surfaces::SurfaceId id{++lastId_};
  auto popup = std::make_unique<XPopup>(*this, grid_);
  popup->Serve(id);
  popups_.emplace(id, std::move(popup));
  return id;
}

void XSurfaces::Destroy(surfaces::SurfaceId surface) {
  unmade_.erase(surface);
  const auto found = popups_.find(surface);
  if (found == popups_.end()) return;
  // The pending list holds plain pointers, so the popup leaves it before it is freed.
  std::erase(pending_, found->second.get());
  popups_.erase(found);
}

void XSurfaces::Raise(surfaces::SurfaceId surface, surfaces::SurfaceId upper) {
  XPopup& popup = Popup(surface);
  // Sent as it is raised, with whatever else waits.
  Queue(popup);
  // An upper surface that has no popup yet is made here, since its X window id is needed.
  popup.Raise(upper == surfaces::kNoSurface ? None : Popup(upper).Xid());
}

void XSurfaces::Hide(surfaces::SurfaceId surface) {
  // An unmade surface is not on screen; going through Popup would make a window only to hide it.
  if (!UnmadeOf(surface)) Popup(surface).Hide();
}

void XSurfaces::Place(surfaces::SurfaceId surface, const platform::Box& box) {
  if (Unmade* unmade = UnmadeOf(surface)) {
    unmade->box = box;
    return;
  }
  XPopup& popup = Popup(surface);
  popup.Place(box);
  Pending(popup);
}

// X reports a refused shape, if ever, long after: the shape counts as given.
bool XSurfaces::Shape(surfaces::SurfaceId surface, const std::vector<platform::Box>& rectangles) {
  if (Unmade* unmade = UnmadeOf(surface)) {
    unmade->shape = rectangles;
    return true;
  }
  XPopup& popup = Popup(surface);
  popup.Shape(rectangles);
  Pending(popup);
  return true;
}

void XSurfaces::Paint(surfaces::SurfaceId surface) {
  // Nothing is recorded for an unmade surface: Raise queues the popup when it makes it.
  if (!UnmadeOf(surface)) Pending(Popup(surface));
}

void XSurfaces::Name(surfaces::SurfaceId surface, const std::string& name) {
  if (Unmade* unmade = UnmadeOf(surface)) {
    unmade->name = name;
    return;
  }
  Popup(surface).SetName(name);
}

void XSurfaces::Press(surfaces::SurfaceId surface, int button, int x, int y) {
  // The model turns a point on the surface into a press on a window; a point where it finds none
  // is dropped.
  if (const std::optional<surfaces::Press> press = model_.PressAt(surface, x, y)) {
    onPress_(*press, button);
  }
}

void XSurfaces::Queue(XPopup& popup) {
  // One entry per popup, kept at the place of its first change, so many changes cost one send.
  if (std::find(pending_.begin(), pending_.end(), &popup) == pending_.end()) {
    pending_.push_back(&popup);
  }
}

void XSurfaces::Pending(XPopup& popup) {
  Queue(popup);
  // Before GTK's own redraws; gone again once run, so an idle program is never woken.
  if (idleSource_ == 0) idleSource_ = g_idle_add_full(G_PRIORITY_HIGH_IDLE, OnIdle, this, nullptr);
}

void XSurfaces::Flush() {
  if (pending_.empty()) return;
  // Emptied before sending, so a popup queued meanwhile goes to the next flush and the loop walks
  // a list that does not change.
  const std::vector<XPopup*> sending = std::exchange(pending_, {});
  GdkDisplay* display = gdk_display_get_default();
  gdk_x11_display_grab(display);
  for (XPopup* popup : sending) popup->SendUpdate();
  gdk_x11_display_ungrab(display);
}

gboolean XSurfaces::OnIdle(gpointer self) {
  auto& surfaces = *static_cast<XSurfaces*>(self);
  // Cleared before the flush: a change made during it then arms a new source, as this one ends on
  // return.
  surfaces.idleSource_ = 0;
  surfaces.Flush();
  return G_SOURCE_REMOVE;
}

void XSurfaces::SendAllAgain() {
  for (const auto& [id, popup] : popups_) Pending(*popup);
}

void XSurfaces::FitVisuals() {
  // The spare serves no surface, so it is dropped rather than made again.
  if (ready_ && !ready_->VisualFits()) ready_.reset();
  // How a shape is sent depends on the compositor.
  SendAllAgain();
  std::vector<XPopup*> unfit;
  for (const auto& [id, popup] : popups_) {
    if (!popup->VisualFits()) unfit.push_back(popup.get());
  }
  if (unfit.empty()) return;
  // X's stacking order, read once.
  const std::vector<::Window> stacked =
      RootStackingOrder(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()));
  const auto place = [&](const XPopup* popup) {
    // A window missing from the server's list gets the list's length as its place and sorts last.
    return std::find(stacked.begin(), stacked.end(), popup->Xid()) - stacked.begin();
  };
  std::sort(unfit.begin(), unfit.end(),
            [&](const XPopup* a, const XPopup* b) { return place(a) < place(b); });
  std::vector<XPopup*> shown;
  for (XPopup* popup : unfit) {
    if (popup->Remake()) shown.push_back(popup);
  }
  // Lowest first, so the one that was topmost is raised last and ends on top again.
  for (XPopup* popup : shown) popup->Raise(None);
}

}  // namespace gtk_backend
