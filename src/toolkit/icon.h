// A window icon as pixel rows; what the platform shows in a title bar and an Image.
#pragma once

#include "platform/platform.h"

namespace toolkit {

using Icon = platform::Icon;

}  // namespace toolkit
