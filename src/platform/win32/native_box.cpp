/*
 * Works out boxes in window coordinates, first from a region and then from the place the native
 * window already has.
 */
#include "native_box.h"

namespace win32 {
namespace {

using platform::Intersection;

}  // namespace

WindowBox RegionBox(::HRGN region, int width, int height) {
  const WindowBox whole{0, 0, width, height};
  if (region == nullptr) return whole;
  ::RECT box;
  const int kind = ::GetRgnBox(region, &box);
  // NULLREGION and ERROR both end as an empty box, which NativeBox takes as a reason to stay put.
  if (kind != SIMPLEREGION && kind != COMPLEXREGION) return {};
  return Intersection({box.left, box.top, box.right, box.bottom}, whole);
}

WindowBox NativeBox(const WindowBox& current, const WindowBox& wanted, int width, int height,
                    bool onScreen) {
  const WindowBox whole{0, 0, width, height};
  // After the window shrinks, its current box may reach outside the new size.
  const WindowBox kept = Intersection(current, whole);
  if (wanted.Empty()) return kept;
  if (!onScreen) return wanted;
  return platform::KeptWithMargin(kept, wanted, whole, platform::kShapeMargin);
}

}  // namespace win32
