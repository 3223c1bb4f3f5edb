/*
 * Resolves handles through whichever GdiContext is current, looked up afresh on each call. The
 * Find functions and AddRegion go to that context's object table, and RegionOf and SurfaceImage
 * build on the lookups to reach the pixman object inside. With no current context, lookups give
 * null, a new handle is 0 and the live counts come from a default LiveObjects.
 */
#include "platform/gdi_pixman/gdi_calls.h"
#include "platform/gdi_pixman/gdi_pixman.h"

namespace gdi_pixman {
namespace {

// Each context numbers its handles from its own generation, so a handle of one desktop
// names nothing on another until one of them has churned through a slot many times.
std::uint32_t NextFirstGeneration() {
  static std::uint32_t made = 0;
  return made++;
}

}  // namespace

GdiContext::GdiContext(WindowHost& windows)
    : windows_(windows), objects_(NextFirstGeneration()) {}

gdi::LiveObjects GdiContext::LiveObjects() const {
  // A region given to a window by SetWindowRgn is taken out of the object table, so the windows'
  // own count is added to keep it among the live ones.
  return {objects_.regions() + windows_.WindowRegionCount(), objects_.brushes(),
          objects_.surfaces()};
}

Region* FindRegion(gdi::HRGN region) {
  GdiContext* context = GdiContext::Current();
  return context ? context->objects().FindRegion(static_cast<std::intptr_t>(region)) : nullptr;
}

Brush* FindBrush(gdi::HBRUSH brush) {
  GdiContext* context = GdiContext::Current();
  return context ? context->objects().FindBrush(static_cast<std::intptr_t>(brush)) : nullptr;
}

Surface* FindSurface(gdi::HDC dc) {
  GdiContext* context = GdiContext::Current();
  return context ? context->objects().FindSurface(static_cast<std::intptr_t>(dc)) : nullptr;
}

bool RegionCreationFails() {
  GdiContext* context = GdiContext::Current();
  // A missing context counts as failure, which lets ExtCreateRegion dereference Current()
  // unchecked once this has returned false.
  return !context || context->regionCreations().FailsNext();
}

gdi::HRGN AddRegion(std::unique_ptr<Region> region) {
  GdiContext* context = GdiContext::Current();
  return gdi::HRGN{context ? context->objects().Add(std::move(region)) : 0};
}

const pixman_region32_t* RegionOf(gdi::HRGN region) {
  const Region* found = FindRegion(region);
  return found ? found->get() : nullptr;
}

pixman_image_t* SurfaceImage(gdi::HDC dc) {
  const Surface* surface = FindSurface(dc);
  return surface ? surface->image() : nullptr;
}

}  // namespace gdi_pixman

namespace gdi {

LiveObjects CountLiveObjects() {
  const gdi_pixman::GdiContext* context = gdi_pixman::GdiContext::Current();
  return context ? context->LiveObjects() : LiveObjects{};
}

}  // namespace gdi
