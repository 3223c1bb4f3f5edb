/*
 * Sets up the burst window's form, with its caption and auto-redraw.
 */
#include "fireworks/burst_window.h"

namespace fireworks {

BurstWindow::BurstWindow(toolkit::App& app) : Form(app, "frmRGNCommon") {
  SetCaption("Form2");
  SetAutoRedraw(true);
}

}  // namespace fireworks
