// A 1x picture as a monitor at another scale shows it: each device pixel takes the logical
// pixel whose block holds it.
#pragma once

#include "platform/device_scale.h"
#include "platform/headless/image.h"

namespace testing_support {

inline headless::Image ScaledByTheRule(const headless::Image& logical,
                                       const platform::DeviceScale& scale) {
  headless::Image device(scale.ToDevice(logical.width), scale.ToDevice(logical.height));
  for (int y = 0; y < device.height; ++y) {
    for (int x = 0; x < device.width; ++x) {
      device.At(x, y) = logical.At(scale.ToLogical(x), scale.ToLogical(y));
    }
  }
  return device;
}

}  // namespace testing_support
