// The union of many regions, joined in pairs: n parts cost log n passes over their
// rectangles instead of n. Wine's GDI copies the whole union at every join.
#pragma once

#include <cstddef>

#include "windows_api.h"

namespace gdi_win32 {

// The union of parts [begin, end) (not empty) as a new region, or null on failure.
// `part(i)` makes part i as a new region, or gives null.
template <typename MakePart>
::HRGN JoinedInPairs(std::size_t begin, std::size_t end, const MakePart& part) {
  if (end - begin == 1) return part(begin);
  const std::size_t middle = begin + (end - begin) / 2;
  const ::HRGN lower = JoinedInPairs(begin, middle, part);
  if (lower == nullptr) return nullptr;
  const ::HRGN upper = JoinedInPairs(middle, end, part);
  const bool joined = upper != nullptr && ::CombineRgn(lower, lower, upper, RGN_OR) != ERROR;
  if (upper != nullptr) ::DeleteObject(upper);
  if (joined) return lower;
  ::DeleteObject(lower);
  return nullptr;
}

}  // namespace gdi_win32
