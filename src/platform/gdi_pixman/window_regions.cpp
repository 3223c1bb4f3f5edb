// Window regions: a window owns the region handed to it by a successful SetWindowRgn and
// keeps it with the backend's window, so it goes when the window does.
#include <utility>

#include "platform/gdi.h"
#include "platform/gdi_pixman/gdi_calls.h"
#include "platform/gdi_pixman/gdi_pixman.h"

namespace gdi {

int GetWindowRgn(HWND window, HRGN region) {
  gdi_pixman::GdiContext* context = gdi_pixman::GdiContext::Current();
  gdi_pixman::Region* target = gdi_pixman::FindRegion(region);
  if (!context || !target) return ERROR;
  const std::unique_ptr<gdi_pixman::Region>* owned = context->windows().WindowRegionOf(window);
  if (!owned || !*owned) return ERROR;
  if (!pixman_region32_copy(target->get(), (*owned)->get())) return ERROR;
  return gdi_pixman::RegionType(*target->get());
}

int SetWindowRgn(HWND window, HRGN region, BOOL redraw) {
  gdi_pixman::GdiContext* context = gdi_pixman::GdiContext::Current();
  if (!context || context->windowRegionChanges().FailsNext()) return 0;
  std::unique_ptr<gdi_pixman::Region>* owned = context->windows().WindowRegionOf(window);
  if (!owned) return 0;
  std::unique_ptr<gdi_pixman::Region> taken;
  if (region != kNoRegion) {
    taken = context->objects().TakeRegion(static_cast<std::intptr_t>(region));
    if (!taken) return 0;
  }
  context->spareRegions().Keep(std::exchange(*owned, std::move(taken)));
  context->windows().OnWindowRegionChanged(window, redraw != 0);
  return 1;
}

}  // namespace gdi
