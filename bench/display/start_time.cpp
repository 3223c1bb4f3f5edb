/*
 * Times a program from its launch to the mapping of its top-level window titled Form1, watched
 * over a separate X connection that selects root events before the launch.
 */
#include "start_time.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "process.h"

namespace display_bench {

namespace {

constexpr const char* kPadName = "Form1";

bool Named(::Display* display, ::Window window, const char* name) {
  char* title = nullptr;
  const bool named = XFetchName(display, window, &title) && title && std::string(title) == name;
  if (title) XFree(title);
  return named;
}

}  // namespace

double MillisecondsToMappedPad(const std::vector<std::string>& program,
                               const std::string& display) {
  using Clock = std::chrono::steady_clock;
  const std::unique_ptr<::Display, int (*)(::Display*)> connection(XOpenDisplay(display.c_str()),
                                                                   XCloseDisplay);
  if (!connection) throw std::runtime_error("cannot connect to X display " + display);
  ::Display* x = connection.get();
  // Every top-level window's map, reported as it happens.
  XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
  // Waits until the server has the event selection, so that not even an early map is missed, and
  // keeps this wait out of the measured time.
  XSync(x, False);
  const auto start = Clock::now();
  display_probe::Process process(program, {"DISPLAY=" + display, "NO_AT_BRIDGE=1"});
  const auto deadline = start + std::chrono::seconds(20);
  while (Clock::now() < deadline) {
    while (XPending(x)) {
      XEvent event;
      XNextEvent(x, &event);
      if (event.type != MapNotify) continue;
      // Taken before the title is fetched, whose round trip to the server would otherwise add to
      // the figure.
      const auto mapped = Clock::now();
      if (Named(x, event.xmap.window, kPadName))
        return std::chrono::duration<double, std::milli>(mapped - start).count();
    }
    pollfd ready{ConnectionNumber(x), POLLIN, 0};
    // An event ends the wait early; the 10 ms limit lets the deadline be checked on a silent
    // display.
    poll(&ready, 1, 10);
  }
  throw std::runtime_error("no launch pad appeared:\n" + process.Output());
}

}  // namespace display_bench
