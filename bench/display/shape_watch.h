// Sees every shape change of every top-level window on a display, on a connection of its
// own, and notes when each arrived. A burst window is reshaped once per frame tick, so the
// changes of one window over time are that window's frame rate.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace display_bench {

using Clock = std::chrono::steady_clock;

class ShapeWatch {
 public:
  // Watches from now on: windows created later are followed from their creation.
  explicit ShapeWatch(const std::string& displayName);
  ~ShapeWatch();
  ShapeWatch(const ShapeWatch&) = delete;
  ShapeWatch& operator=(const ShapeWatch&) = delete;

  // Reads the display's events until `until` (at least once, even if it has passed).
  void Pump(Clock::time_point until);
  // When each change of the window's shape arrived, oldest first: of its input shape if it
  // has one of its own, else of its bounding shape.
  const std::vector<Clock::time_point>& Changes(unsigned long window) const;
  // Every window reshaped so far, gone or not.
  std::vector<unsigned long> Reshaped() const;
  // When the last reshape of any window arrived; nothing before the first.
  std::optional<Clock::time_point> LastChange() const;

 private:
  void Follow(unsigned long window);

  ::Display* display_;
  int shapeEventBase_ = 0;
  struct Reshapes {
    std::vector<Clock::time_point> bounding, input;
    const std::vector<Clock::time_point>& Region() const { return input.empty() ? bounding : input; }
  };
  std::map<unsigned long, Reshapes> changes_;
};

// Frames per second of one window in [from, to): one over the median time between its
// frames there (changes a few milliseconds apart make one frame), so a pause (a burst
// window waiting, shaped once, while its rocket rises) is not taken for slow frames;
// nothing for fewer than 3 frames.
std::optional<double> FrameRate(const std::vector<Clock::time_point>& changes,
                                Clock::time_point from, Clock::time_point to);

}  // namespace display_bench
