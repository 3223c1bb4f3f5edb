// Windows on a fresh headless desktop, made with gdi calls alone.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/gdi.h"
#include "platform/headless/headless_desktop.h"

namespace headless::testing {

struct Press {
  int button, x, y;
  bool operator==(const Press&) const = default;
};

// Records what a window is told; an optional hook runs on every press.
class RecordingListener : public platform::WindowListener {
 public:
  void OnMousePress(int button, int x, int y) override {
    presses.push_back({button, x, y});
    if (onPress) onPress();
  }
  void OnCloseRequest() override { ++closeRequests; }

  std::vector<Press> presses;
  int closeRequests = 0;
  std::function<void()> onPress;
};

class DesktopTest : public ::testing::Test {
 protected:
  gdi::HWND MakeWindow(platform::WindowListener* listener, PixelRect bounds, bool visible = true) {
    gdi::HWND window = desktop.CreateWindow(listener);
    desktop.SetBounds(window, bounds.x, bounds.y, bounds.width, bounds.height);
    if (visible) desktop.SetVisible(window, true);
    return window;
  }

  // Gives the window the union of the rectangles (client pixels) as its region.
  static void Shape(gdi::HWND window, std::initializer_list<gdi::RECT> rectangles) {
    gdi::HRGN region = gdi::CreateRectRgn(0, 0, 0, 0);
    for (const gdi::RECT& r : rectangles) {
      gdi::HRGN part = gdi::CreateRectRgnIndirect(&r);
      gdi::CombineRgn(region, region, part, gdi::RGN_OR);
      gdi::DeleteObject(part);
    }
    ASSERT_NE(gdi::SetWindowRgn(window, region, true), 0);
  }

  HeadlessDesktop desktop;
};

}  // namespace headless::testing
