// Everything the pixman calls keep, in one process-wide place: it stands for the operating
// system's object table and its windows. Used on the UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/gdi.h"
#include "platform/gdi_pixman/injected_failures.h"
#include "platform/gdi_pixman/object_table.h"
#include "platform/gdi_pixman/region.h"

namespace gdi_pixman {

struct GdiState {
  ObjectTable objects;
  // Regions owned by windows, keyed by the window handle's value.
  std::unordered_map<std::intptr_t, std::unique_ptr<Region>> windowRegions;
  std::function<void(gdi::HWND, bool)> windowRegionListener;
  InjectedFailures regionCreations;
  InjectedFailures windowRegionChanges;
};

GdiState& State();

// A new region in the table, or kNoRegion when it is null or the table is full.
gdi::HRGN AddRegion(std::unique_ptr<Region> region);

}  // namespace gdi_pixman
