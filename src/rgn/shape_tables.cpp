/*
 * Keeps the built-in shapes as rectangle lists behind a region header, ready to be passed to
 * ExtCreateRegion as one block of bytes. Filling writes the slots once; a lookup then maps a shape
 * number to a slot and returns a pointer into the tables, which must outlive its use.
 */
#include "rgn/shape_tables.h"

#include <algorithm>
#include <string>

#include "toolkit/errors.h"

namespace rgn {
namespace {

// Writes the header and copies the rectangles; a list too long for the slot does not compile. The
// bound is the smallest box around them all: (1, 1, 2, 6) for the rocket.
template <int kRects, std::size_t kCount>
void Store(ShapeSlot<kRects>& slot, const gdi::RECT (&rects)[kCount]) {
  static_assert(kCount <= kRects);
  gdi::RECT bound = rects[0];
  for (const auto& r : rects) {
    bound.left = std::min(bound.left, r.left);
    bound.top = std::min(bound.top, r.top);
    bound.right = std::max(bound.right, r.right);
    bound.bottom = std::max(bound.bottom, r.bottom);
  }
  slot.header = {sizeof(gdi::RGNDATAHEADER), gdi::RDH_RECTANGLES, kCount,
                 static_cast<std::uint32_t>(kCount * sizeof(gdi::RECT)), bound};
  for (std::size_t i = 0; i < kCount; ++i) slot.rects[i] = rects[i];
}

// Rows top to bottom, left to right within a row; right and bottom exclusive.
constexpr gdi::RECT kRocketRects[] = {{1, 1, 2, 3}, {1, 4, 2, 6}};
constexpr gdi::RECT kMoundRects[] = {{105, 3, 106, 4}, {114, 3, 115, 4}, {102, 4, 200, 5},
                                     {64, 5, 238, 6},   {40, 6, 262, 7},   {21, 7, 281, 8},
                                     {7, 8, 295, 9},    {1, 9, 301, 10}};

template <int kRects>
ShapeBytes BytesOf(const ShapeSlot<kRects>& slot) {
  // Counts the header and the rectangles in use, not the slot's spare ones. This relies on the
  // rectangles directly following the header.
  return {&slot, slot.header.dwSize + slot.header.nRgnSize};
}

[[noreturn]] void OutOfRange(int shape) {
  throw toolkit::RuntimeError(toolkit::kSubscriptOutOfRange,
                              "Subscript out of range: shape " + std::to_string(shape));
}

}  // namespace

void FillShapeTables(ShapeTables& tables) {
  Store(tables.userShapes[kRocketShape], kRocketRects);
  Store(tables.userShapes[kMoundShape], kMoundRects);
}

ShapeBytes LookUpShape(const ShapeTables& tables, int shape) {
  // Numbers below 10000, negative ones included, are checked against the user table, so 3 is
  // refused. From there on 10007 gives index 7, the last slot, and 10008 is refused.
  if (shape < kFirstCommonShape) {
    if (shape < 0 || shape >= static_cast<int>(tables.userShapes.size())) OutOfRange(shape);
    return BytesOf(tables.userShapes[shape]);
  }
  const int index = shape - kFirstCommonShape;
  if (index >= static_cast<int>(tables.commonShapes.size())) OutOfRange(shape);
  return BytesOf(tables.commonShapes[index]);
}

}  // namespace rgn
