// One of the platform's windows on Windows, as the program has set it up.
#pragma once

#include <string>

#include "native_box.h"
#include "platform/platform.h"
#include "windows_api.h"

namespace win32 {

class SharedWindow;

struct WindowState {
  // Its own native window. A shared window shows it instead (see SharedWindows) while it
  // shows only its colour, and once its picture has been reshaped on screen; a window that
  // never had a picture leaves its own hidden and nameless.
  ::HWND hwnd = nullptr;
  platform::WindowListener* listener = nullptr;
  std::string name;
  COLORREF background = 0;
  gdi::HDC backBuffer = gdi::kNoDC;
  bool hadPicture = false;
  // Its picture has been reshaped while shown: it moves from frame to frame.
  bool animated = false;
  ::HICON icon = nullptr;
  // The window's rectangle in logical screen pixels, as the program placed it.
  int x = 0, y = 0, width = 0, height = 0;
  // The part of it the own native window covers, in logical client pixels.
  WindowBox box;
  // The shared window that shows it, while one does.
  SharedWindow* sharedIn = nullptr;
};

}  // namespace win32
