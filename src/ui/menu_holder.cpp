/*
 * Builds the popup menu and turns its commands into a modal version box or a program exit. The
 * exit command goes through OrderlyExit, which unloads this form and so comes back into
 * OnQueryUnload.
 */
#include "ui/menu_holder.h"

#include "toolkit/app.h"
#include "toolkit/user_text.h"
#include "ui/orderly_exit.h"
#include "ui/unload_others.h"
#include "ui/version_box.h"

namespace ui {

MenuHolder::MenuHolder(toolkit::App& app, VersionBox& versionBox)
    : Form(app, kMenuHolderName),
      popupMenu("mpop", "mpop"),
      versionItem(popupMenu.Add("mver", toolkit::UserText("バージョン情報"), [this] { ShowVersionBox(); })),
      separator(popupMenu.Add("sep001", toolkit::kMenuSeparator)),
      exitItem(popupMenu.Add("mend", toolkit::UserText("終了"), [this] { Exit(); })),
      versionBox_(versionBox) {
  SetCaption("Form1");
}

void MenuHolder::PopupMenuAtPointer(toolkit::Form& owner) {
  Load();
  toolkit::PopupMenu(owner, popupMenu);
}

void MenuHolder::OnQueryUnload(bool& /*cancel*/, int /*unloadMode*/) {
  // This form is spared because its own unload is already under way; the others must go before
  // End.
  UnloadAllBut(Application(), Name());
  Application().End();
}

void MenuHolder::ShowVersionBox() { versionBox_.ShowModal(); }

void MenuHolder::Exit() { OrderlyExit(*this); }

}  // namespace ui
