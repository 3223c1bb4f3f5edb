// The stored shapes: rectangle lists in the RGNDATA layout, in two tables of slots.
#pragma once

#include <array>
#include <cstdint>

#include "platform/gdi.h"

namespace rgn {

template <int kRects>
struct ShapeSlot {
  gdi::RGNDATAHEADER header{};
  std::array<gdi::RECT, kRects> rects{};
};

struct ShapeTables {
  std::array<ShapeSlot<9>, 3> userShapes{};      // shapes 0 to 2
  std::array<ShapeSlot<15>, 8> commonShapes{};   // shapes 10000 to 10007
  bool shapesLoaded = false;
};

constexpr int kRocketShape = 0;
constexpr int kMoundShape = 1;
constexpr int kFirstCommonShape = 10000;

// Fills user slots 0 and 1, shape 0 first.
void FillShapeTables(ShapeTables& tables);

// The slot's bytes and the byte count its header gives; raises an out-of-range error for
// a number outside both tables.
struct ShapeBytes {
  const void* data;
  std::uint32_t count;
};
ShapeBytes LookUpShape(const ShapeTables& tables, int shape);

}  // namespace rgn
