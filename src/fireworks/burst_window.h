// frmRGNCommon, the burst window: one instance per firework, covering the work area, seen
// only through its window shape in its background colour. Nothing is drawn on it.
#pragma once

#include "toolkit/form.h"

namespace fireworks {

class BurstWindow : public toolkit::Form {
 public:
  explicit BurstWindow(toolkit::App& app);
};

}  // namespace fireworks
