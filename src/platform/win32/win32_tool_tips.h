// The standard tooltip control over the program's windows, kept inactive while a menu or a
// dialog is open.
#pragma once

#include <string>

#include "windows_api.h"

namespace win32 {

class ToolTips {
 public:
  ToolTips() = default;
  ~ToolTips();
  ToolTips(const ToolTips&) = delete;
  ToolTips& operator=(const ToolTips&) = delete;

  // An empty text removes the window's tooltip.
  void Set(::HWND window, const std::string& text);
  void Forget(::HWND window);

  // No tooltip shows while one lives.
  class Hold {
   public:
    explicit Hold(ToolTips& tips) : tips_(tips) { tips_.SetActive(false); }
    ~Hold() { tips_.SetActive(true); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    ToolTips& tips_;
  };

 private:
  void SetActive(bool active);

  ::HWND control_ = nullptr;  // made for the first tooltip
};

}  // namespace win32
