// The contract of the gdi.h calls, written once and compiled into the test program of each
// backend: gdi_tests over pixman and glimmerfall_win_tests over the real GDI. Each program
// supplies its backend, made fresh for every test: windows of its own and a reader of
// regions as it stores them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/gdi.h"

namespace gdi_contract {

class Backend {
 public:
  virtual ~Backend() = default;
  // A hidden 64 x 64 window that can own a region.
  virtual gdi::HWND CreateWindow() = 0;
  // As the backend destroys a window: the region it owns goes with it.
  virtual void DestroyWindow(gdi::HWND window) = 0;
  // True when the region covers exactly the union of the rectangles.
  virtual bool Covers(gdi::HRGN region, const std::vector<gdi::RECT>& rects) = 0;
};

// Defined once by each test program.
std::unique_ptr<Backend> MakeBackend();

using Box = std::array<std::int32_t, 4>;  // left, top, right, bottom

inline Box AsBox(const gdi::RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

inline std::vector<std::uint32_t> Pixels(gdi::HDC dc) {
  int width = 0, height = 0;
  const std::uint32_t* pixels = gdi::SurfacePixels(dc, &width, &height);
  return pixels ? std::vector<std::uint32_t>(pixels, pixels + width * height)
                : std::vector<std::uint32_t>{};
}

// An expected picture: f(x, y) for every pixel, rows top to bottom.
std::vector<std::uint32_t> Picture(int width, int height,
                                   const std::function<std::uint32_t(int, int)>& f);

// Every pixel different, so a copy from the wrong place shows.
constexpr std::uint32_t Numbered(int x, int y) { return 0x100000u + 0x100u * y + x; }

constexpr bool Inside(int x, int y, const gdi::RECT& r) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Each test has a backend of its own, so what it counts is what it made, and what is
// alive at the end it leaked.
class ContractTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // Destroyed at the end of the test unless destroyed before.
  gdi::HWND Window();
  void Destroy(gdi::HWND window);

  bool Covers(gdi::HRGN region, const std::vector<gdi::RECT>& rects) {
    return backend_->Covers(region, rects);
  }
  // The window's region, read back through GetWindowRgn.
  bool WindowCovers(gdi::HWND window, const std::vector<gdi::RECT>& rects);
  static int LiveRegions() { return gdi::CountLiveObjects().regions; }

  gdi::HBRUSH Brush(gdi::COLORREF colour);
  // A surface whose every pixel is Numbered.
  gdi::HDC NumberedSurface(int width, int height);

 private:
  std::unique_ptr<Backend> backend_ = MakeBackend();
  std::vector<gdi::HWND> windows_;
};

}  // namespace gdi_contract
