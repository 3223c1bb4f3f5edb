// Which shared window shows each of the platform's windows whose shapes change from frame
// to frame: those that show only their colour (the bursts), as PopupStack does on X, and
// here also a picture once it has been reshaped on screen (the rocket layer; the launch pad
// keeps its own). A window shown goes on top, as a newly shown window does: into the shared
// window that is the topmost of the platform's native windows, else into a new one above
// them all. Two shared windows that nothing of the platform's parts any more (the rocket
// layer shown at a launch and hidden at the burst) become one, the upper one's windows above
// the lower one's: else each launch would leave one more native window to reshape every
// frame. Two hidden, nameless shared windows are kept spare, made when a window is made, so
// that a frame tick makes no native window.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "shared_window.h"

namespace win32 {

class SharedWindows {
 public:
  // `makeNative` makes a hidden native popup of the platform's class.
  SharedWindows(std::function<::HWND()> makeNative, const gdi_win32::GdiContext& gdi);
  ~SharedWindows();
  SharedWindows(const SharedWindows&) = delete;
  SharedWindows& operator=(const SharedWindows&) = delete;

  // While one is held, changes wait: a frame tick moves many windows, each followed by a
  // pass over pending events. They are applied when the last hold ends.
  class Hold {
   public:
    explicit Hold(SharedWindows& windows) : windows_(windows) { ++windows_.held_; }
    ~Hold() {
      if (--windows_.held_ == 0) windows_.ApplyPending();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    SharedWindows& windows_;
  };
  // A nested loop (a menu, a dialog) runs on its own: what waits is applied now, and
  // nothing waits while it runs.
  class NestedLoop {
   public:
    explicit NestedLoop(SharedWindows& windows) : windows_(windows), held_(windows.held_) {
      windows_.held_ = 0;
      windows_.ApplyPending();
    }
    ~NestedLoop() { windows_.held_ = held_; }
    NestedLoop(const NestedLoop&) = delete;
    NestedLoop& operator=(const NestedLoop&) = delete;

   private:
    SharedWindows& windows_;
    const int held_;
  };

  // A window has been made: the spares are there for when it is shown.
  void Prepare();
  // A native window of the platform's own was put on top of the others, or hidden.
  void OwnWindowRaised(::HWND native);
  void OwnWindowHidden(::HWND native);
  // The system restacked one of the platform's native windows on its own (a press activates
  // the window it lands on, and activation raises it): it goes back where the platform had
  // it, so what is shown later still goes on top and the launch pad stays below what flies.
  void Restacked(::HWND native);
  // Shows the window above every other of the platform's; `region` as for SharedWindow.
  // False, changing nothing, when GDI cannot copy the region or the system refuses the
  // shared window's new one.
  bool Show(WindowState& window, ::HRGN region);
  void Hide(WindowState& window);
  // The window, shown by a shared window, has a new region or place, or colour. False as
  // for Show: it keeps the region it had.
  bool Reshape(WindowState& window, ::HRGN region);
  void Repaint(WindowState& window);
  // The window, shown on top by its own native window, now shows in a shared window, its
  // own still shown; false when it is not on top or GDI cannot copy the region.
  bool Adopt(WindowState& window, ::HRGN region);

  // A frame tick is running: changes wait for its end.
  bool Held() const { return held_ > 0; }

  // The displays changed: where the shared windows may go.
  void ScreenChanged() { screen_.reset(); }

  SharedWindow* Find(::HWND native) const;
  // The native windows on screen.
  std::vector<::HWND> Shown() const;

 private:
  // False when the change was applied now and failed.
  bool Changed(SharedWindow& shared);
  bool Apply(SharedWindow& shared);
  void ApplyPending();
  // The shared window on top of the platform's native windows, if one is.
  SharedWindow* Top() const;
  void Unstack(::HWND native);
  // Makes each two shared windows next to each other in the stack one: now, or when the
  // last hold ends.
  void JoinWhenFree();
  void Join();
  // Moves the upper's windows into the lower, above its own; false when GDI fails.
  bool Join(SharedWindow& lower, SharedWindow& upper);
  void Retire(SharedWindow& emptied);
  std::unique_ptr<SharedWindow> TakeSpare();

  const std::function<::HWND()> makeNative_;
  const gdi_win32::GdiContext& gdi_;
  std::vector<std::unique_ptr<SharedWindow>> shown_;
  std::vector<std::unique_ptr<SharedWindow>> spares_;
  // The platform's native windows on screen, the lowest first, as far as the platform
  // stacked them.
  std::vector<::HWND> stack_;
  bool joinPending_ = false;
  // The virtual screen in device pixels, read once: each read costs Wine three requests to
  // its server.
  std::optional<platform::Box> screen_;
  int held_ = 0;
};

}  // namespace win32
