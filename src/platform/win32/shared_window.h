// One native popup that shows several of the platform's windows whose shapes change from
// frame to frame, each inside its region, in its colour or from its picture, the later
// added above the earlier. Its region is the union of theirs, so a press beside them reaches
// whatever lies below, and a press on it goes to the topmost of them under the pointer.
// Changes wait until Apply, so that a frame that moves a hundred bursts gives the system one
// new region: under Wine each new window region costs a repositioning of the native window
// and a repaint, some fifty requests to its server whatever the window's size.
#pragma once

#include <string>
#include <vector>

#include "platform/box_with_margin.h"
#include "scaled_picture.h"
#include "win32_gdi_context.h"
#include "window_state.h"

namespace win32 {

class SharedWindow {
 public:
  // Takes the hidden native window. Each logical pixel is the block of device pixels the
  // context's scale gives it.
  SharedWindow(::HWND hwnd, const gdi_win32::GdiContext& gdi);
  ~SharedWindow();
  SharedWindow(const SharedWindow&) = delete;
  SharedWindow& operator=(const SharedWindow&) = delete;

  ::HWND Native() const { return hwnd_; }
  bool Empty() const { return members_.empty(); }
  // Changed since the system last heard of it.
  bool Pending() const { return pending_; }

  // `region` is the window's, in its logical client pixels; null for the whole window. Each
  // is false, changing nothing, when GDI cannot copy the region.
  // Above the windows already in it.
  bool Add(WindowState& window, ::HRGN region);
  // The window in it has a new region or place.
  bool Reshape(const WindowState& window, ::HRGN region);
  // The window in it has a new colour or picture.
  void Repaint(const WindowState& window);
  void Remove(const WindowState& window);

  // Gives the system the union of the regions, the native window's place and a repaint.
  // `screen` is the virtual screen in device pixels, which the native window stays inside.
  // False when GDI or the system refuses: the window shows, and takes presses on, what it
  // was last given, and the change stays pending.
  bool Apply(const platform::Box& screen);
  // Raises the native window above every other and shows it as last applied.
  void ShowOnTop();
  void Hide();

  void Paint();
  // The window under a point of the native window's client area, in device pixels, and the
  // point in that window's logical client pixels; null between the shapes.
  WindowState* At(int x, int y, int* clientX, int* clientY) const;
  // The topmost window in it.
  WindowState* Top() const;
  // Tools that list windows see the name of the window on top.
  void NameAfterTop();

 private:
  struct Member {
    WindowState* window;
    // In screen device pixels: as the program now has it, and as the system was last given.
    ::HRGN wanted;
    ::HRGN shown;
    COLORREF colour;
  };

  // The window's region in screen device pixels, cut to its rectangle; null on failure.
  ::HRGN ScreenRegion(const WindowState& window, ::HRGN region) const;
  void PaintPicture(::HDC dc, const Member& member);
  Member* Find(const WindowState& window);
  // The union of the members' wanted regions, as a new region; null on failure.
  ::HRGN WantedUnion() const;

  const ::HWND hwnd_;
  const gdi_win32::GdiContext& gdi_;
  std::vector<Member> members_;
  // The part of the screen the native window covers, in device pixels.
  platform::Box box_;
  bool pending_ = true;
  std::string name_;
  // Kept so that a paint makes no region for it.
  ::HRGN clip_;
  ScaledPicture picture_;
};

}  // namespace win32
