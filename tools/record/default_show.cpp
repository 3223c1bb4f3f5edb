#include "default_show.h"

namespace record {

std::vector<ScriptedPress> DefaultShow(const headless::WindowInfo& pad) {
  // The mound's bottom row spans columns 1 to 300 of its picture.
  constexpr int kRow = 9;
  constexpr int kColumns[] = {40, 150, 260, 95, 205, 150};
  std::vector<ScriptedPress> presses;
  std::int64_t timeMs = 200;
  for (int column : kColumns) {
    presses.push_back({timeMs, pad.bounds.x + column, pad.bounds.y + kRow, 1});
    timeMs += 700;
  }
  return presses;
}

}  // namespace record
