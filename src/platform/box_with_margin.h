// Boxes of native surfaces sized to their shapes, and where such a surface stays on screen.
#pragma once

#include <algorithm>

namespace platform {

// Logical pixels a native surface on screen keeps around its shape's box: a spark moves a
// few pixels a frame.
constexpr int kShapeMargin = 32;

// Right and bottom exclusive; whoever holds one says in which pixels.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  bool operator==(const Box&) const = default;
};

inline Box Intersection(const Box& a, const Box& b) {
  const Box cut{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
  return cut.Empty() ? Box{} : cut;
}

// The smallest box holding both; an empty one adds nothing.
inline Box BoundingBox(const Box& a, const Box& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// Where a surface on screen goes for the non-empty box its shape needs inside `whole`.
// Moving or resizing a surface costs the system more than a reshape, so it keeps a margin
// around the box and moves only when the box leaves it or shrinks to a quarter of it.
inline Box KeptWithMargin(const Box& current, const Box& wanted, const Box& whole, int margin) {
  const Box roomy = Intersection(
      {wanted.left - margin, wanted.top - margin, wanted.right + margin, wanted.bottom + margin},
      whole);
  const auto area = [](const Box& box) {
    return box.Empty() ? 0L : static_cast<long>(box.Width()) * box.Height();
  };
  const bool covers = !current.Empty() && wanted.left >= current.left &&
                      wanted.top >= current.top && wanted.right <= current.right &&
                      wanted.bottom <= current.bottom;
  return covers && 4 * area(roomy) >= area(current) ? current : roomy;
}

// Where a surface goes for the box its shape needs. Hidden, it is that box; on screen it
// keeps a margin as above. An empty box (nothing to show) keeps the place it has, and a box
// off every monitor is taken as it is.
inline Box SurfaceBox(const Box& current, const Box& wanted, const Box& whole, int margin,
                      bool onScreen) {
  if (wanted.Empty()) return current;
  if (!onScreen) return wanted;
  const Box kept = KeptWithMargin(current, wanted, whole, margin);
  return kept.Empty() ? wanted : kept;
}

}  // namespace platform
