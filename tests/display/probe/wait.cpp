/*
 * Polls a condition against a steady-clock deadline, so changes to the system time do not matter;
 * a zero timeout still tries it once.
 */
#include "wait.h"

#include <thread>

namespace display_probe {

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(interval);
  }
  return condition();
}

}  // namespace display_probe
