// The standard tooltip control over the program's windows, with no tool while a menu or a
// dialog is open: deactivating the control alone does not keep Wine's from showing.
#pragma once

#include <string>
#include <utility>
#include <vector>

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
    explicit Hold(ToolTips& tips) : tips_(tips) {
      if (tips_.holds_++ == 0) tips_.Enable(false);
    }
    ~Hold() {
      if (--tips_.holds_ == 0) tips_.Enable(true);
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    ToolTips& tips_;
  };

 private:
  void Enable(bool on);
  void Add(::HWND window, std::wstring& text);
  void Remove(::HWND window);

  ::HWND control_ = nullptr;  // made for the first tooltip
  std::vector<std::pair<::HWND, std::wstring>> tools_;
  int holds_ = 0;
};

}  // namespace win32
