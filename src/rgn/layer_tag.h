// The sprite layer's Tag text: the accumulated region's handle, a comma, the mode.
#pragma once

#include <string>

#include "platform/gdi.h"

namespace rgn {

struct LayerTag {
  gdi::HRGN region;
  int mode;
};

// A part without a leading number reads as 0.
LayerTag ReadLayerTag(const std::string& tag);
// The handle as signed 32-bit decimal text, a comma, then `rest` unchanged.
std::string WriteLayerTag(gdi::HRGN region, const std::string& rest);
// The text after the first comma, or nothing.
std::string LayerTagRest(const std::string& tag);

}  // namespace rgn
