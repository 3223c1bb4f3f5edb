// frmHYU, the rocket layer: the one full-screen sprite layer every rising rocket is drawn
// on. The frame tick commits it and shows it, or hides it when no rocket was drawn.
#pragma once

#include "toolkit/form.h"

namespace fireworks {

class RocketLayer : public toolkit::Form {
 public:
  explicit RocketLayer(toolkit::App& app) : Form(app, "frmHYU") {}
};

}  // namespace fireworks
