#include "native_box.h"

#include <algorithm>

namespace win32 {
namespace {

// Logical pixels kept around a box on screen: a spark moves a few pixels a frame.
constexpr int kMargin = 32;

WindowBox Intersection(const WindowBox& a, const WindowBox& b) {
  const WindowBox cut{std::max(a.left, b.left), std::max(a.top, b.top),
                      std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return cut.Empty() ? WindowBox{} : cut;
}

bool Covers(const WindowBox& outer, const WindowBox& inner) {
  return !outer.Empty() && inner.left >= outer.left && inner.top >= outer.top &&
         inner.right <= outer.right && inner.bottom <= outer.bottom;
}

long Area(const WindowBox& box) {
  return box.Empty() ? 0L : static_cast<long>(box.Width()) * box.Height();
}

}  // namespace

WindowBox RegionBox(::HRGN region, int width, int height) {
  const WindowBox whole{0, 0, width, height};
  if (region == nullptr) return whole;
  ::RECT box;
  const int kind = ::GetRgnBox(region, &box);
  if (kind != SIMPLEREGION && kind != COMPLEXREGION) return {};
  return Intersection({box.left, box.top, box.right, box.bottom}, whole);
}

WindowBox NativeBox(const WindowBox& current, const WindowBox& wanted, int width, int height,
                    bool onScreen) {
  const WindowBox whole{0, 0, width, height};
  const WindowBox kept = Intersection(current, whole);
  if (wanted.Empty()) return kept;
  if (!onScreen) return wanted;
  const WindowBox roomy = Intersection({wanted.left - kMargin, wanted.top - kMargin,
                                        wanted.right + kMargin, wanted.bottom + kMargin},
                                       whole);
  if (Covers(kept, wanted) && 4 * Area(roomy) >= Area(kept)) return kept;
  return roomy;
}

}  // namespace win32
