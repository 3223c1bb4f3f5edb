// frmMenu: the hidden form that owns the popup menu mpop. It is loaded on the first
// right press and never shown; unloading it, however that happens, shuts the program down.
#pragma once

#include "toolkit/form.h"
#include "toolkit/popup_menu.h"

namespace ui {

class VersionBox;

inline constexpr const char* kMenuHolderName = "frmMenu";

class MenuHolder : public toolkit::Form {
 public:
  // The version box is the one the version command opens.
  MenuHolder(toolkit::App& app, VersionBox& versionBox);

  // Loads the holder, opens the menu's items at the pointer owned by `owner` and returns
  // once the menu has closed and the chosen command's Click handling has run.
  void PopupMenuAtPointer(toolkit::Form& owner);

  toolkit::Menu popupMenu;     // mpop
  toolkit::Menu& versionItem;  // mver
  toolkit::Menu& separator;    // sep001
  toolkit::Menu& exitItem;     // mend

 protected:
  void OnQueryUnload(bool& cancel, int unloadMode) override;

 private:
  void ShowVersionBox();
  void Exit();

  VersionBox& versionBox_;
};

}  // namespace ui
