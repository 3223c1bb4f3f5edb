// frmHYU, the rocket layer: the one full-screen sprite layer every rising rocket is drawn
// on. The frame tick commits it and shows it, or hides it when no rocket was drawn.
#pragma once

#include "rgn/region_kit.h"
#include "toolkit/form.h"

namespace fireworks {

class RocketLayer : public toolkit::Form {
 public:
  explicit RocketLayer(toolkit::App& app) : Form(app, "frmHYU") {}

 protected:
  // Unloaded between a rocket drawn and the commit (an exit chosen from a menu opened
  // inside a tick), the layer still holds the sprites' region.
  void OnUnload() override { rgn::RegionKit::DiscardPendingSprites(*this); }
};

}  // namespace fireworks
