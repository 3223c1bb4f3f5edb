// Rectangle lists that a region built in one go must cover exactly as one built square by
// square does, whichever layer builds regions.
#pragma once

#include <ostream>
#include <vector>

#include "platform/gdi.h"

namespace rect_list_cases {

struct RectList {
  const char* name;
  std::vector<gdi::RECT> rects;
};

// Cases print as their names.
inline void PrintTo(const RectList& c, std::ostream* out) { *out << c.name; }

// Thirty sparks of four trail squares each, overlapping and out of order: more than a
// layer may build in one call.
inline std::vector<gdi::RECT> BurstSquares() {
  std::vector<gdi::RECT> squares;
  for (int spark = 0; spark < 30; ++spark) {
    for (int step = 0; step < 4; ++step) {
      const int left = 500 + spark * 37 % 90 + step;
      const int top = 300 + spark * 53 % 70 + step;
      const int size = 2 + step % 2;
      squares.push_back({left, top, left + size, top + size});
    }
  }
  return squares;
}

inline const RectList kRectLists[] = {
    {"one square", {{599, 399, 600, 400}}},
    {"a spark's four squares, two pairs the same", {{599, 399, 600, 400}, {599, 399, 600, 400},
                                                    {600, 400, 601, 401}, {600, 400, 601, 401}}},
    {"overlapping and touching, out of order",
     {{10, 10, 20, 20}, {0, 0, 12, 12}, {20, 10, 25, 15}, {5, 30, 6, 31}, {0, 12, 3, 40}}},
    {"corners in either order", {{30, 40, 10, 20}, {12, 50, 10, 45}}},
    {"empty squares among full ones", {{0, 0, 0, 1}, {4, 4, 5, 5}, {7, 7, 7, 7}, {-1, 0, 0, 1}}},
    {"only empty squares", {{0, 0, 0, 1}, {3, 3, 3, 3}}},
    {"negative positions", {{-5, -6, -1, -2}, {-3, -3, 2, 2}}},
    {"a row and a column", {{0, 5, 1, 6}, {1, 5, 2, 6}, {2, 5, 3, 6}, {1, 4, 2, 5}, {1, 6, 2, 7}}},
    {"a burst's 120 squares", BurstSquares()},
};

}  // namespace rect_list_cases
