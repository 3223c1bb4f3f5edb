// What the headless desktop keeps for each platform window, and for each native surface.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_desktop.h"

namespace headless {

// A window a handle names: one of the program's, or the desktop's own menu or dialog.
struct HeadlessDesktop::PlatformWindow {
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

// What the desktop shows: a surface of the model's, or a menu's or dialog's own.
struct HeadlessDesktop::NativeSurface {
  // The menu or dialog it shows; none for the model's surfaces.
  gdi::HWND ownWindow{};
  bool visible = false;
  // The model's: device pixels of the screen, and of the surface for the shape.
  platform::Box box;
  std::vector<platform::Box> shape;
};

}  // namespace headless
