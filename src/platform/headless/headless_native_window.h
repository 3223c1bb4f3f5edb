// What the headless desktop keeps for each window.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/headless/headless_desktop.h"

namespace headless {

struct HeadlessDesktop::NativeWindow {
  gdi::HWND hwnd{};
  platform::WindowListener* listener = nullptr;  // null for the desktop's own windows
  WindowKind kind = WindowKind::kToolWindow;
  std::string name;
  PixelRect bounds;
  bool visible = false;
  std::uint32_t background = 0;  // COLORREF
  gdi::HDC backBuffer = gdi::kNoDC;
  const Image* ownPixels = nullptr;  // what a menu or dialog draws
  std::optional<platform::Icon> icon;
  std::string toolTip;
  // Client pixels; none when the window has no region (its whole rectangle).
  std::unique_ptr<gdi_pixman::Region> region;
};

}  // namespace headless
