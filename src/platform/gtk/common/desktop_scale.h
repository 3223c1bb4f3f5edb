// How much bigger the desktop wants things drawn. On X11 GDK is told to draw one device
// pixel per pixel, and the backend applies the scale itself by the scale rule, so the
// product always works at 15 twips per logical pixel; on Wayland GDK scales surfaces.
#pragma once

#include "platform/device_scale.h"

namespace gtk_backend {

struct DesktopScale {
  platform::DeviceScale pixels;  // logical to device pixels
  double text = 1;               // how much text grows, never less than the pixels do
  // The desktop asked for more than its screen can hold: what it asked for, else 0.
  double refused = 0;
  int gdkScale = 1;  // GDK's factor, read once at start
};

}  // namespace gtk_backend
