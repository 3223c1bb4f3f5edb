// Which native surface, an override-redirect popup, shows each platform window on X. A
// window with a picture (a back buffer) has a popup of its own. Windows that show only their colour inside their region
// share one while they are stacked next to each other: each window's reshape makes the X
// server work out again the clip of every window it overlaps, so a hundred bursts reshaped
// a frame, each its own X window, cost the server quadratically. A window shown goes on top
// as a newly shown window does: into the shared popup if that is the topmost of the
// platform's popups, else into a new shared popup above them all. Two popups are kept
// spare, hidden and nameless, made when a window is made: making an X window through GTK
// waits for the server a score of times, which a frame tick must not, and the tick that
// first shows the rocket layer and a burst takes two.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gtk/x11/device_grid.h"

namespace gtk_backend {

class XPlatformWindow;
class PendingUpdates;
class XPopup;

class PopupStack {
 public:
  // Each logical pixel is the block of device pixels the grid gives it.
  PopupStack(PendingUpdates& updates, const DeviceGrid& grid);
  ~PopupStack();
  PopupStack(const PopupStack&) = delete;
  PopupStack& operator=(const PopupStack&) = delete;

  // A window has been made: the spare popups are there for when it is shown.
  void Prepare();
  // A compositor came or went: the spares go, and every popup (the shared ones, and the
  // windows' own given) whose visual no longer fits is made again, those on screen shown
  // again in the order they were stacked.
  void FitVisuals(std::vector<XPopup*> own);
  // A popup for the window alone, hidden.
  std::unique_ptr<XPopup> NewOwnPopup(XPlatformWindow& window);
  // Shows the window above every other; returns the popup that now shows it.
  XPopup& Show(XPlatformWindow& window);
  // Takes the window off the screen; a shared popup left with nothing goes.
  void Hide(XPlatformWindow& window, XPopup& popup);
  // The shared popups, on screen or not.
  std::vector<const XPopup*> Shared() const;
  // A window's own popup is about to go.
  void Forget(const XPopup& popup);

 private:
  // A spare, or a new popup when none is left, hidden.
  std::unique_ptr<XPopup> TakeSpare(bool shared, const std::string& name);

  PendingUpdates& updates_;
  const DeviceGrid& grid_;
  std::vector<std::unique_ptr<XPopup>> shared_;
  std::vector<std::unique_ptr<XPopup>> spares_;
  // The popup last put on top, as far as the platform's popups go.
  const XPopup* top_ = nullptr;
};

}  // namespace gtk_backend
