// Where the logical pixels of the program's monitor lie among the root window's device
// pixels: the monitor's corner and its scale. Logical pixel x of the monitor covers root
// pixels originX + floor(x*s) .. originX + floor((x+1)*s) - 1, so blocks line up on the
// monitor wherever a window is.
#pragma once

#include "platform/device_scale.h"

namespace gtk_backend {

struct DeviceGrid {
  platform::DeviceScale scale;
  int originX = 0, originY = 0;

  int LogicalX(int rootX) const { return scale.ToLogical(rootX - originX); }
  int LogicalY(int rootY) const { return scale.ToLogical(rootY - originY); }
};

}  // namespace gtk_backend
