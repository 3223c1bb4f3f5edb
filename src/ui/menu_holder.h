// frmMenu: the hidden form that owns the popup menu mpop. It is loaded on the first
// right press and never shown; unloading it, however that happens, shuts the program down.
#pragma once

#include "toolkit/form.h"
#include "toolkit/popup_menu.h"

namespace app {
class ProgramState;
}

namespace ui {

inline constexpr const char* kMenuHolderName = "frmMenu";

class MenuHolder : public toolkit::Form {
 public:
  explicit MenuHolder(app::ProgramState& state);

  // Loads the holder, opens mpop's items at the pointer owned by `owner` and returns once
  // the menu has closed and the chosen command's Click handling has run.
  void PopupMenuAtPointer(toolkit::Form& owner);

  toolkit::Menu mpop;
  toolkit::Menu& mver;
  toolkit::Menu& sep001;
  toolkit::Menu& mend;

 protected:
  void OnQueryUnload(bool& cancel, int unloadMode) override;

 private:
  void mver_Click();
  void mend_Click();

  app::ProgramState& state_;
};

}  // namespace ui
