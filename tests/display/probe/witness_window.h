// A plain X window of the test's own, to see what a program lets through: its colour shows
// where the program's windows are see-through, and its presses where they are click-through.
#pragma once

#include <cstdint>
#include <vector>

#include "x_client.h"

namespace display_probe {

struct WitnessPress {
  int x = 0, y = 0;  // in the witness window
  int button = 0;
};

class WitnessWindow {
 public:
  // Maps an override-redirect window of that colour (0x00RRGGBB) at the rectangle, on top
  // of the windows there now; windows mapped later go above it.
  WitnessWindow(XClient& client, int x, int y, int width, int height, std::uint32_t colour);
  ~WitnessWindow();
  WitnessWindow(const WitnessWindow&) = delete;
  WitnessWindow& operator=(const WitnessWindow&) = delete;

  unsigned long Id() const { return window_; }
  // Every press the window received so far.
  std::vector<WitnessPress> Presses();

 private:
  XClient& client_;
  unsigned long window_;
  std::vector<WitnessPress> presses_;
};

}  // namespace display_probe
