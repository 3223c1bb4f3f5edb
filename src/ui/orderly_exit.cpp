#include "ui/orderly_exit.h"

#include "app/program_state.h"
#include "toolkit/app.h"
#include "ui/menu_holder.h"

namespace ui {

void OrderlyExit(app::ProgramState& state) {
  state.frmMenu->Load();
  state.frmMenu->Unload();
  // Its unload handling has ended the process; should it ever return, end it here.
  state.app.End();
}

}  // namespace ui
