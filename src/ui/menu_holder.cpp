#include "ui/menu_holder.h"

#include "app/program_state.h"
#include "toolkit/app.h"
#include "ui/orderly_exit.h"
#include "ui/unload_others.h"
#include "ui/version_box.h"

namespace ui {

MenuHolder::MenuHolder(app::ProgramState& state)
    : Form(state.app, kMenuHolderName),
      mpop("mpop", "mpop"),
      mver(mpop.Add("mver", "バージョン情報", [this] { mver_Click(); })),
      sep001(mpop.Add("sep001", toolkit::kMenuSeparator)),
      mend(mpop.Add("mend", "終了", [this] { mend_Click(); })),
      state_(state) {
  SetCaption("Form1");
}

void MenuHolder::PopupMenuAtPointer(toolkit::Form& owner) {
  Load();
  toolkit::PopupMenu(owner, mpop);
}

void MenuHolder::OnQueryUnload(bool& /*cancel*/, int /*unloadMode*/) {
  RGNUnloadOthers(state_.app, Name());
  state_.app.End();
}

void MenuHolder::mver_Click() { state_.frm_Version->ShowModal(); }

void MenuHolder::mend_Click() { OrderlyExit(state_); }

}  // namespace ui
