#include "shape_watch.h"

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <poll.h>

#include <algorithm>
#include <stdexcept>

#include "figures.h"

namespace display_bench {

namespace {

int IgnoreError(::Display*, XErrorEvent*) { return 0; }

}  // namespace

std::optional<double> FrameRate(const std::vector<Clock::time_point>& changes,
                                Clock::time_point from, Clock::time_point to) {
  // One frame's shape may come in more than one change (Wine sends two for a window shaped
  // by a colour key); frames are far more than this apart.
  constexpr auto kSameFrame = std::chrono::milliseconds(10);
  std::vector<Clock::time_point> frames;
  std::optional<Clock::time_point> previous;
  for (const Clock::time_point change : changes) {
    if (change < from || change >= to) continue;
    if (!previous || change - *previous >= kSameFrame) frames.push_back(change);
    previous = change;
  }
  std::vector<double> intervals;
  for (std::size_t i = 1; i < frames.size(); ++i)
    intervals.push_back(bench_figures::Seconds(frames[i] - frames[i - 1]));
  if (intervals.size() < 2) return std::nullopt;
  return 1 / bench_figures::Median(intervals);
}

ShapeWatch::ShapeWatch(const std::string& displayName)
    : display_(XOpenDisplay(displayName.c_str())) {
  if (!display_) throw std::runtime_error("cannot connect to X display " + displayName);
  XSetErrorHandler(IgnoreError);
  int errorBase = 0;
  if (!XShapeQueryExtension(display_, &shapeEventBase_, &errorBase)) {
    throw std::runtime_error("the X server has no SHAPE extension");
  }
  const Window root = DefaultRootWindow(display_);
  XSelectInput(display_, root, SubstructureNotifyMask);
  // Windows already there; the rest arrive as CreateNotify.
  Window rootReturn = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display_, root, &rootReturn, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) Follow(children[i]);
  }
  if (children) XFree(children);
  XSync(display_, False);
}

ShapeWatch::~ShapeWatch() { XCloseDisplay(display_); }

void ShapeWatch::Follow(unsigned long window) {
  // A window gone meanwhile only raises an X error, which is ignored.
  XShapeSelectInput(display_, window, ShapeNotifyMask);
}

void ShapeWatch::Pump(Clock::time_point until) {
  for (;;) {
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == CreateNotify && event.xcreatewindow.parent == DefaultRootWindow(display_)) {
        Follow(event.xcreatewindow.window);
      } else if (event.type == ReparentNotify &&
                 event.xreparent.parent == DefaultRootWindow(display_)) {
        // Wine makes a window under a hidden parent and moves it to the root when shown.
        Follow(event.xreparent.window);
      } else if (event.type == shapeEventBase_ + ShapeNotify) {
        const auto& shape = reinterpret_cast<const XShapeEvent&>(event);
        // The GTK build sets the input shape to the region on every server, and under a
        // compositor the bounding shape only to the window's box; Wine sets the bounding
        // shape alone.
        Reshapes& reshapes = changes_[shape.window];
        if (shape.kind == ShapeInput) reshapes.input.push_back(Clock::now());
        if (shape.kind == ShapeBounding) reshapes.bounding.push_back(Clock::now());
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) return;
    pollfd ready{ConnectionNumber(display_), POLLIN, 0};
    poll(&ready, 1, static_cast<int>(std::max<long>(left.count(), 1)));
  }
}

const std::vector<Clock::time_point>& ShapeWatch::Changes(unsigned long window) const {
  static const std::vector<Clock::time_point> kNone;
  const auto found = changes_.find(window);
  return found == changes_.end() ? kNone : found->second.Region();
}

std::vector<unsigned long> ShapeWatch::Reshaped() const {
  std::vector<unsigned long> windows;
  for (const auto& [window, reshapes] : changes_)
    if (!reshapes.Region().empty()) windows.push_back(window);
  return windows;
}

std::optional<Clock::time_point> ShapeWatch::LastChange() const {
  std::optional<Clock::time_point> last;
  for (const auto& [window, reshapes] : changes_) {
    const auto& changes = reshapes.Region();
    if (!changes.empty() && (!last || changes.back() > *last)) last = changes.back();
  }
  return last;
}

}  // namespace display_bench
