// GDK's button numbers as the platform's mouse buttons.
#pragma once

#include <gdk/gdk.h>

#include "platform/platform.h"

namespace gtk_backend {

// 0 for a button the platform has no name for.
inline int PlatformButton(guint button) {
  switch (button) {
    case GDK_BUTTON_PRIMARY:
      return platform::kLeftButton;
    case GDK_BUTTON_MIDDLE:
      return platform::kMiddleButton;
    case GDK_BUTTON_SECONDARY:
      return platform::kRightButton;
    default:
      return 0;
  }
}

}  // namespace gtk_backend
