#include "win32_tool_tips.h"

#include <commctrl.h>

#include "wide_text.h"

namespace win32 {

namespace {

TOOLINFOW ToolOf(::HWND window) {
  TOOLINFOW tool{};
  // Without a manifest the exe gets the common controls 5, which refuse the later size.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = window;
  tool.uId = reinterpret_cast<UINT_PTR>(window);
  return tool;
}

}  // namespace

ToolTips::~ToolTips() {
  if (control_) ::DestroyWindow(control_);
}

void ToolTips::Set(::HWND window, const std::string& text) {
  Forget(window);
  if (text.empty()) return;
  if (!control_) {
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&classes);
    control_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                 WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
    if (!control_) return;
    // Long texts wrap instead of running across the screen.
    ::SendMessageW(control_, TTM_SETMAXTIPWIDTH, 0, 400);
  }
  std::wstring wide = Wide(text);
  TOOLINFOW tool = ToolOf(window);
  tool.lpszText = wide.data();
  ::SendMessageW(control_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void ToolTips::Forget(::HWND window) {
  if (!control_) return;
  TOOLINFOW tool = ToolOf(window);
  ::SendMessageW(control_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void ToolTips::SetActive(bool active) {
  if (control_) ::SendMessageW(control_, TTM_ACTIVATE, active, 0);
}

}  // namespace win32
