/*
 * Gives GDI tests their measuring tools and a fixture that checks for leaks. Regions are read back
 * as the system's own rectangles, from which pixels are counted, or compared with a region built
 * by direct system calls. Mouse and key input goes through SendInput, down and up in one call. The
 * fixture keeps a list of the windows it made, destroys those still left at the end of a test, and
 * only then expects the counts of live objects to be zero.
 */
#include "win_gdi_test_support.h"

#include <algorithm>
#include <cstdlib>

namespace win_test {

std::vector<::RECT> Rectangles(::HRGN region) {
  // Called twice: without a buffer it returns the bytes needed, then it fills a buffer of that
  // size. A failure of either call gives an empty list.
  const DWORD size = ::GetRegionData(region, 0, nullptr);
  if (size == 0) return {};
  std::vector<unsigned char> bytes(size);
  auto* data = reinterpret_cast<::RGNDATA*>(bytes.data());
  if (::GetRegionData(region, size, data) == 0) return {};
  // The rectangles follow the header in Buffer, and nCount says how many there are.
  const auto* rects = reinterpret_cast<const ::RECT*>(data->Buffer);
  return {rects, rects + data->rdh.nCount};
}

std::int64_t PixelCount(::HRGN region) {
  std::int64_t pixels = 0;
  // A region's rectangles never overlap, so their areas simply add up: 10 x 2 and 5 x 4 give 40.
  // The width is widened first so the product is 64-bit.
  for (const ::RECT& r : Rectangles(region))
    pixels += std::int64_t{r.right - r.left} * (r.bottom - r.top);
  return pixels;
}

bool Covers(::HRGN region, const std::vector<gdi::RECT>& rects) {
  // Built with the system calls, so the layer's counts stay out of it.
  const ::HRGN expected = ::CreateRectRgn(0, 0, 0, 0);
  for (const gdi::RECT& r : rects) {
    const ::HRGN part = ::CreateRectRgn(r.left, r.top, r.right, r.bottom);
    ::CombineRgn(expected, expected, part, RGN_OR);
    ::DeleteObject(part);
  }
  // EqualRgn compares the area covered, so the order or overlap of the rectangles given does not
  // matter. An empty list stands for the empty region.
  const bool same = ::EqualRgn(region, expected) != 0;
  ::DeleteObject(expected);
  return same;
}

std::vector<std::uint32_t> Pixels(gdi::HDC dc) {
  int width = 0, height = 0;
  const std::uint32_t* pixels = gdi::SurfacePixels(dc, &width, &height);
  return pixels ? std::vector<std::uint32_t>(pixels, pixels + width * height)
                : std::vector<std::uint32_t>{};
}

::HRGN ScreenShape(::HWND window) {
  ::RECT bounds{};
  ::GetWindowRect(window, &bounds);
  // GetWindowRgn copies into a region that must already exist. Its coordinates start at the
  // window's corner, hence the shift by bounds below; the caller must delete the result.
  const ::HRGN shape = ::CreateRectRgn(0, 0, 0, 0);
  if (::GetWindowRgn(window, shape) == ERROR) {
    ::SetRectRgn(shape, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top);
  }
  ::OffsetRgn(shape, bounds.left, bounds.top);
  return shape;
}

bool IsAbove(::HWND upper, ::HWND lower) {
  // Walks the top-level windows from the top down, so whichever of the two is met first is the
  // higher. False if neither is met.
  for (::HWND w = ::GetTopWindow(nullptr); w != nullptr; w = ::GetWindow(w, GW_HWNDNEXT)) {
    if (w == upper) return true;
    if (w == lower) return false;
  }
  return false;
}

std::wstring ExePath() {
  const wchar_t* path = _wgetenv(L"GLIMMERFALL_EXE");
  return path != nullptr ? path : L"";
}

void PressAt(int x, int y, DWORD button) {
  ::SetCursorPos(x, y);
  ::INPUT input[2]{};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = button;
  // For example, left down 0x0002 becomes left up 0x0004, and right down 0x0008 becomes 0x0010.
  input[1].mi.dwFlags = button << 1;  // each button's up flag follows its down flag
  ::SendInput(2, input, sizeof(::INPUT));
}

void PressKey(WORD key) {
  ::INPUT input[2]{};
  input[0].type = input[1].type = INPUT_KEYBOARD;
  input[0].ki.wVk = input[1].ki.wVk = key;
  input[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ::SendInput(2, input, sizeof(::INPUT));
}

void GdiTest::TearDown() {
  // Loops over a copy, because Destroy erases from windows_ and would invalidate the iterators.
  for (gdi::HWND window : std::vector(windows_)) Destroy(window);
  const gdi::LiveObjects after = gdi::CountLiveObjects();
  EXPECT_EQ(after.regions, 0) << "regions leaked";
  EXPECT_EQ(after.brushes, 0) << "brushes leaked";
  EXPECT_EQ(after.surfaces, 0) << "surfaces leaked";
}

gdi::HWND GdiTest::Window() {
  const gdi::HWND window = platform.CreateWindow(&noInput_);
  EXPECT_NE(window, gdi::HWND{0});
  platform.SetBounds(window, 0, 0, 64, 64);
  windows_.push_back(window);
  return window;
}

void GdiTest::Destroy(gdi::HWND window) {
  platform.DestroyWindow(window);
  // Taken off the list, so TearDown does not destroy the same window again.
  windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

}  // namespace win_test
