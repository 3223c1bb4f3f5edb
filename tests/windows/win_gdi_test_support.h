// What the real-GDI tests share: a fixture with a platform of its own, which proves each
// test frees what it made, real windows that go away at the end, readers of regions,
// surfaces and the z-order, and input as the user makes it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/gdi_win32.h"
#include "platform/win32/win32_platform.h"

namespace win_test {

using Box = std::array<std::int32_t, 4>;  // left, top, right, bottom

inline Box AsBox(const gdi::RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The rectangles of a region as the system stores them.
std::vector<::RECT> Rectangles(::HRGN region);
std::int64_t PixelCount(::HRGN region);
// True when the region covers exactly the union of the rectangles.
bool Covers(::HRGN region, const std::vector<gdi::RECT>& rects);
inline bool Covers(gdi::HRGN region, const std::vector<gdi::RECT>& rects) {
  return Covers(gdi_win32::Native(region), rects);
}

std::vector<std::uint32_t> Pixels(gdi::HDC dc);

// Where the system shows a window's region: its rectangles in screen device pixels (the
// whole window rectangle for a window without one).
::HRGN ScreenShape(::HWND window);

// True when `upper` comes before `lower` in the system's z-order.
bool IsAbove(::HWND upper, ::HWND lower);

// glimmerfall.exe, named by GLIMMERFALL_EXE; empty when it names none.
std::wstring ExePath();
// A press and release of the button (MOUSEEVENTF_LEFTDOWN or _RIGHTDOWN) at a screen pixel,
// through the system's input queue, as the user makes them.
void PressAt(int x, int y, DWORD button);
// A key pressed and released, as the user does.
void PressKey(WORD key);

// Takes no input: the GDI tests never press.
class NoInput : public platform::WindowListener {
 public:
  void OnMousePress(int, int, int) override {}
  void OnCloseRequest() override {}
};

// The platform's counts are what the test made; what is alive at the end it leaked.
class GdiTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // A hidden borderless 64 x 64 window, destroyed at the end of the test.
  gdi::HWND Window();
  // Destroys it now, as the backend does: the system frees its region.
  void Destroy(gdi::HWND window);

  int LiveRegions() const { return gdi::CountLiveObjects().regions; }

  win32::Win32Platform platform;

 private:
  NoInput noInput_;
  std::vector<gdi::HWND> windows_;
};

}  // namespace win_test
