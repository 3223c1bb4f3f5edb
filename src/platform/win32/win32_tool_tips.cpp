/*
 * Keeps a list of windows with their tip texts and mirrors it into one tooltip control. Set and
 * Forget may change the list at any time, but they touch the control only while no hold is on.
 * Enable then adds or removes all the listed tools together, so a text set during a hold shows up
 * once the hold ends.
 */
#include "win32_tool_tips.h"

#include <commctrl.h>

#include <algorithm>

#include "wide_text.h"

namespace win32 {

namespace {

TOOLINFOW ToolOf(::HWND window) {
  TOOLINFOW tool{};
  // Without a manifest the exe gets the common controls 5, which refuse the later size.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  // With TTF_IDISHWND the id is the window handle itself, so Remove finds the tool from the handle
  // alone, without its text.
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
  // Dropping the old entry first keeps at most one per window, and makes an empty text a plain
  // removal.
  Forget(window);
  if (text.empty()) return;
  if (!control_) {
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&classes);
    control_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                 WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
    // Nothing is listed without a control, so the next Set tries again.
    if (!control_) return;
    // Long texts wrap instead of running across the screen.
    ::SendMessageW(control_, TTM_SETMAXTIPWIDTH, 0, 400);
  }
  tools_.emplace_back(window, Wide(text));
  if (!Held()) Add(window, tools_.back().second);
}

void ToolTips::Forget(::HWND window) {
  const auto known = std::find_if(tools_.begin(), tools_.end(),
                                  [&](const auto& tool) { return tool.first == window; });
  if (known == tools_.end()) return;
  if (!Held()) Remove(window);
  tools_.erase(known);
}

void ToolTips::Enable(bool on) {
  if (!on && control_) ::SendMessageW(control_, TTM_POP, 0, 0);
  for (auto& [window, text] : tools_) {
    if (on) {
      Add(window, text);
    } else {
      Remove(window);
    }
  }
}

void ToolTips::Add(::HWND window, std::wstring& text) {
  TOOLINFOW tool = ToolOf(window);
  tool.lpszText = text.data();
  ::SendMessageW(control_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void ToolTips::Remove(::HWND window) {
  TOOLINFOW tool = ToolOf(window);
  ::SendMessageW(control_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace win32
