// A COLORREF as cairo's source colour.
#pragma once

#include <cairo.h>

#include "platform/gdi.h"

namespace gtk_backend {

inline void SetSourceColorref(cairo_t* cr, gdi::COLORREF colour) {
  cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                       ((colour >> 16) & 0xFF) / 255.0);
}

}  // namespace gtk_backend
