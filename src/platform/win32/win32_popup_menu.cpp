#include "win32_popup_menu.h"

#include "wide_text.h"

namespace win32 {

int TrackMenuAtPointer(::HWND owner, const std::vector<platform::MenuItem>& items) {
  const ::HMENU menu = ::CreatePopupMenu();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].caption == "-") {
      ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      // Item ids start at 1: TrackPopupMenu returns 0 for no choice.
      ::AppendMenuW(menu, MF_STRING, i + 1, Wide(items[i].caption).c_str());
    }
  }
  POINT pointer{};
  ::GetCursorPos(&pointer);
  // Without the owner in the foreground a click elsewhere would not close the menu.
  ::SetForegroundWindow(owner);
  const int chosen = static_cast<int>(::TrackPopupMenu(
      menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
      pointer.x, pointer.y, 0, owner, nullptr));
  ::PostMessageW(owner, WM_NULL, 0, 0);
  ::DestroyMenu(menu);
  return chosen - 1;
}

}  // namespace win32
