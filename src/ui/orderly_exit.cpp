#include "ui/orderly_exit.h"

#include "toolkit/app.h"
#include "ui/menu_holder.h"

namespace ui {

void OrderlyExit(MenuHolder& menuHolder) {
  menuHolder.Load();
  menuHolder.Unload();
  // Its unload handling has ended the process; should it ever return, end it here.
  menuHolder.Application().End();
}

}  // namespace ui
