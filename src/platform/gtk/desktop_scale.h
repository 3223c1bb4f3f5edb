// How much bigger the desktop wants things drawn. GDK is told to draw one device pixel per
// pixel, and the backend applies the integer factor itself, each logical pixel an s x s
// block, so the product always works at 15 twips per logical pixel.
#pragma once

#include <gdk/gdk.h>

namespace gtk_backend {

struct DesktopScale {
  int pixels = 1;    // device pixels per logical pixel, each way
  double text = 1;   // how much text grows, never less than the pixels do
};

// GDK's monitor scale factor (GDK_SCALE, or the desktop's window-scaling setting); where
// that is 1, Xft.dpi: 192 dpi and more make 2, 288 and more 3. Call once GTK has opened
// the X display, before GDK's own scaling is turned off.
DesktopScale MeasureDesktopScale(GdkDisplay* display);

}  // namespace gtk_backend
