#include "fireworks/burst_window.h"

namespace fireworks {

frmRGNCommon::frmRGNCommon(toolkit::App& app) : Form(app, "frmRGNCommon") {
  SetCaption("Form2");
  SetAutoRedraw(true);
}

}  // namespace fireworks
