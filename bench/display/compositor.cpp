/*
 * Launches the given command on the display, then asks the client every 10 ms whether a compositor
 * is running. The caller gets the process once one is; after 10 s without one it throws, and the
 * unique_ptr destroys the Process.
 */
#include "compositor.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace display_bench {

std::unique_ptr<display_probe::Process> StartCompositor(const std::vector<std::string>& argv,
                                                        const std::string& displayName,
                                                        display_probe::XClient& client) {
  using namespace std::chrono_literals;
  auto compositor = std::make_unique<display_probe::Process>(
      argv, std::vector<std::string>{"DISPLAY=" + displayName});
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!client.CompositorRunning()) {
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error(argv.front() + " did not start");
    }
    std::this_thread::sleep_for(10ms);
  }
  return compositor;
}

}  // namespace display_bench
