// The region calls of gdi.h over the real GDI, with this layer's bookkeeping of who owns
// each region.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "gdi_win32.h"
#include "joined_in_pairs.h"
#include "platform/region_data_check.h"

namespace gdi {
namespace {

using gdi_win32::GdiContext;

HRGN Created(::HRGN region) {
  if (region != nullptr) GdiContext::Current()->RegionCreated(region);
  return gdi_win32::Ours(region);
}

// Win32 takes a rectangle region's corners in either order, RGNDATA's only in one.
::RECT Normalised(const RECT& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

// What a failed batch falls back to: one region per rectangle, each joined on its own.
::HRGN JoiningEachRect(const RECT* rects, std::size_t count) {
  ::HRGN joined = nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    const ::RECT native = Normalised(rects[i]);
    const ::HRGN square = ::CreateRectRgnIndirect(&native);
    if (square == nullptr) continue;
    if (joined == nullptr) {
      joined = square;
    } else {
      ::CombineRgn(joined, square, joined, RGN_OR);
      ::DeleteObject(square);
    }
  }
  return joined;
}

// Wine joins the rectangles of region data one by one, each join a pass over all those
// joined before: quadratic in their number. Batches of this many, joined in pairs, cost a
// few calls more on Windows; under Wine they take a burst's squares in 40 to 65% of the time.
constexpr std::size_t kRectsPerBatch = 16;

// Region data for one batch, laid out as RGNDATA: the header, then the rectangles. Built
// on the stack, so a frame's bursts allocate nothing for it.
struct RegionBatch {
  ::RGNDATAHEADER header;
  ::RECT rects[kRectsPerBatch];
};
static_assert(offsetof(RegionBatch, rects) == offsetof(::RGNDATA, Buffer));

// One region from at most kRectsPerBatch rectangles as region data, or null.
::HRGN FromRegionData(const RECT* rects, std::size_t count) {
  RegionBatch batch{};
  ::RGNDATAHEADER& header = batch.header;
  header.dwSize = sizeof header;
  header.iType = RDH_RECTANGLES;
  header.nCount = static_cast<DWORD>(count);
  header.nRgnSize = static_cast<DWORD>(count * sizeof(::RECT));
  header.rcBound = Normalised(rects[0]);
  for (std::size_t i = 0; i < count; ++i) {
    const ::RECT native = Normalised(rects[i]);
    ::RECT& bound = header.rcBound;
    bound = {std::min(bound.left, native.left), std::min(bound.top, native.top),
             std::max(bound.right, native.right), std::max(bound.bottom, native.bottom)};
    batch.rects[i] = native;
  }
  return ::ExtCreateRegion(nullptr, static_cast<DWORD>(sizeof header + header.nRgnSize),
                           reinterpret_cast<const ::RGNDATA*>(&batch));
}

}  // namespace

// Regions are made only for a living context, so every one of them is counted.
HRGN ExtCreateRegion(const XFORM* xform, std::uint32_t count, const void* data) {
  if (GdiContext::Current() == nullptr) return kNoRegion;
  if (xform != nullptr && !region_data::IsIdentity(*xform)) return kNoRegion;
  if (!region_data::IsWellFormedRegionData(count, data)) return kNoRegion;
  return Created(::ExtCreateRegion(nullptr, count, static_cast<const ::RGNDATA*>(data)));
}

HRGN CreateRectsRgn(const RECT* rects, std::size_t count) {
  if (rects == nullptr || count == 0 || GdiContext::Current() == nullptr) return kNoRegion;
  return Created(gdi_win32::RectsRegion(rects, count));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  if (GdiContext::Current() == nullptr) return kNoRegion;
  return Created(::CreateRectRgn(left, top, right, bottom));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (rect == nullptr || GdiContext::Current() == nullptr) return kNoRegion;
  const ::RECT native{rect->left, rect->top, rect->right, rect->bottom};
  return Created(::CreateRectRgnIndirect(&native));
}

int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
  using gdi_win32::Native;
  return ::CombineRgn(Native(destination), Native(source1), Native(source2), mode);
}

int OffsetRgn(HRGN region, int dx, int dy) {
  return ::OffsetRgn(gdi_win32::Native(region), dx, dy);
}

int GetRgnBox(HRGN region, RECT* box) {
  ::RECT native;
  const int result = ::GetRgnBox(gdi_win32::Native(region), &native);
  if (result != 0 && box != nullptr) {
    *box = {native.left, native.top, native.right, native.bottom};
  }
  return result;
}

int GetWindowRgn(HWND window, HRGN region) {
  const GdiContext* context = GdiContext::Current();
  if (context == nullptr) return 0;
  const ::HRGN logical = context->LogicalRegion(gdi_win32::Native(window));
  if (logical == nullptr) return 0;  // ERROR, as for a window without a region
  return ::CombineRgn(gdi_win32::Native(region), logical, nullptr, RGN_COPY);
}

int SetWindowRgn(HWND window, HRGN region, BOOL redraw) {
  GdiContext* context = GdiContext::Current();
  if (context == nullptr || context->Shaper() == nullptr) return 0;
  const ::HWND nativeWindow = gdi_win32::Native(window);
  const ::HRGN nativeRegion = gdi_win32::Native(region);
  if (!context->Shaper()->ShapeWindow(nativeWindow, nativeRegion, redraw)) return 0;
  context->RegionGivenToWindow(nativeWindow, nativeRegion);
  context->KeepLogicalRegion(nativeWindow, nativeRegion);
  return 1;
}

BOOL DeleteObject(HRGN region) {
  const ::HRGN native = gdi_win32::Native(region);
  const BOOL deleted = ::DeleteObject(native);
  if (deleted && GdiContext::Current() != nullptr) GdiContext::Current()->RegionDeleted(native);
  return deleted;
}

}  // namespace gdi

namespace gdi_win32 {

::HRGN RectsRegion(const gdi::RECT* rects, std::size_t count) {
  if (count == 0) return ::CreateRectRgn(0, 0, 0, 0);
  const std::size_t batches = (count + gdi::kRectsPerBatch - 1) / gdi::kRectsPerBatch;
  const ::HRGN region = JoinedInPairs(0, batches, [&](std::size_t batch) {
    const std::size_t first = batch * gdi::kRectsPerBatch;
    return gdi::FromRegionData(rects + first, std::min(gdi::kRectsPerBatch, count - first));
  });
  return region != nullptr ? region : gdi::JoiningEachRect(rects, count);
}

bool RegionRectangles(::HRGN region, std::vector<DWORD>& data,
                      std::vector<platform::Box>& rectangles) {
  const DWORD size = ::GetRegionData(region, 0, nullptr);
  if (size == 0) return false;
  data.resize((size + sizeof(DWORD) - 1) / sizeof(DWORD));
  auto* header = reinterpret_cast<::RGNDATA*>(data.data());
  if (::GetRegionData(region, size, header) != size) return false;
  const auto* rects = reinterpret_cast<const ::RECT*>(header->Buffer);
  rectangles.clear();
  for (DWORD i = 0; i < header->rdh.nCount; ++i) {
    rectangles.push_back({rects[i].left, rects[i].top, rects[i].right, rects[i].bottom});
  }
  return true;
}

}  // namespace gdi_win32
