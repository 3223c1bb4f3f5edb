// The mouse buttons a form's MouseDown handling is told about.
#pragma once

#include "platform/platform.h"

namespace toolkit {

using MouseButton = platform::MouseButton;
inline constexpr MouseButton kLeftButton = platform::kLeftButton;
inline constexpr MouseButton kRightButton = platform::kRightButton;
inline constexpr MouseButton kMiddleButton = platform::kMiddleButton;

}  // namespace toolkit
