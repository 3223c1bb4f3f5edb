// The standard tooltip control over the program's windows, with no tool while a menu or a
// dialog is open: deactivating the control alone does not keep Wine's from showing.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/nested_loop_hold.h"
#include "windows_api.h"

namespace win32 {

class ToolTips final : public platform::HeldDuringNestedLoops {
 public:
  ToolTips() = default;
  ~ToolTips();
  ToolTips(const ToolTips&) = delete;
  ToolTips& operator=(const ToolTips&) = delete;

  // An empty text removes the window's tooltip.
  void Set(::HWND window, const std::string& text);
  void Forget(::HWND window);

 private:
  // No tooltip shows while a Hold lives.
  void Enable(bool on) override;
  void Add(::HWND window, std::wstring& text);
  void Remove(::HWND window);

  ::HWND control_ = nullptr;  // made for the first tooltip
  std::vector<std::pair<::HWND, std::wstring>> tools_;
};

}  // namespace win32
