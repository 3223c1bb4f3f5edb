// What the X server pays per frame for burst shapes, Xlib only: 20 full-screen shaped
// windows reshaped every frame (one per firework, as glimmerfall does) against one window
// holding the same 20 shapes, each over a full-screen window and over the bare root; then
// again with every reshaped window repainted the way GTK 3 paints a window whose whole
// area was invalidated: a window-sized buffer pixmap, filled, copied in, freed.
//
//   display_shape_cost [--frames F]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "proc_stats.h"
#include "witness_window.h"
#include "x_client.h"
#include "xvfb.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kFireworks = 20;
constexpr int kRingSizes[] = {4, 6, 8, 12};  // 30 sparks
constexpr int kTrailPixels = 4;              // 120 one-pixel rectangles per firework
constexpr int kBurstFrames = 60;
constexpr auto kFrameInterval = 40ms;  // restarted after each frame, as the program's timer

// One firework's trail pixels in a frame of its burst, in y-x bands as pixman keeps them.
std::vector<XRectangle> BurstShape(int firework, int frame) {
  const int centreX = 150 + firework * 85;
  const int centreY = 250 + (firework % 4) * 120;
  const double radius = 4 + 2.5 * (frame % kBurstFrames);
  std::vector<XRectangle> pixels;
  for (int ring = 0; ring < 4; ++ring) {
    const double ringRadius = radius * (0.6 + 0.15 * ring);
    for (int spark = 0; spark < kRingSizes[ring]; ++spark) {
      const double angle = 2 * M_PI * spark / kRingSizes[ring] + firework;
      for (int trail = 0; trail < kTrailPixels; ++trail) {
        const double r = ringRadius - trail;
        pixels.push_back({static_cast<short>(centreX + std::lround(r * std::sin(angle))),
                          static_cast<short>(centreY + std::lround(r * std::cos(angle))), 1, 1});
      }
    }
  }
  std::sort(pixels.begin(), pixels.end(), [](const XRectangle& a, const XRectangle& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  pixels.erase(std::unique(pixels.begin(), pixels.end(),
                           [](const XRectangle& a, const XRectangle& b) {
                             return a.x == b.x && a.y == b.y;
                           }),
               pixels.end());
  return pixels;
}

Window FullScreenWindow(Display* display, unsigned long colour) {
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = colour;
  const Window window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, kScreenWidth,
                                      kScreenHeight, 0, CopyFromParent, InputOutput, CopyFromParent,
                                      CWOverrideRedirect | CWBackPixel, &attributes);
  // Empty until the first frame, as a burst window is hidden until it has a shape.
  XShapeCombineRectangles(display, window, ShapeBounding, 0, 0, nullptr, 0, ShapeSet, YXBanded);
  XShapeCombineRectangles(display, window, ShapeInput, 0, 0, nullptr, 0, ShapeSet, YXBanded);
  XMapRaised(display, window);
  return window;
}

void SetShape(Display* display, Window window, std::vector<XRectangle>& rectangles, int ordering) {
  const int count = static_cast<int>(rectangles.size());
  for (int kind : {ShapeBounding, ShapeInput}) {
    XShapeCombineRectangles(display, window, kind, 0, 0, rectangles.data(), count, ShapeSet,
                            ordering);
  }
}

// What GDK does for a full-window invalidation; X clips the copy to the shape.
void PaintLikeGtk(Display* display, Window window, GC gc) {
  const Pixmap buffer = XCreatePixmap(display, window, kScreenWidth, kScreenHeight,
                                      static_cast<unsigned>(DefaultDepth(display, 0)));
  XFillRectangle(display, buffer, gc, 0, 0, kScreenWidth, kScreenHeight);
  XCopyArea(display, buffer, window, gc, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
  XFreePixmap(display, buffer);
}

struct Cost {
  double issueMs = 0;      // median, client side
  double frameMs = 0;      // median, from the first request to the server's answer to XSync
  double serverCpuMs = 0;  // Xvfb's CPU per frame
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

Cost Measure(bool overWindow, bool windowPerFirework, bool repaint, int frames) {
  display_probe::Xvfb server(kScreenWidth, kScreenHeight);
  display_probe::XClient client(server.Name());
  std::unique_ptr<display_probe::WitnessWindow> underneath;
  if (overWindow) {
    underneath = std::make_unique<display_probe::WitnessWindow>(client, 0, 0, kScreenWidth,
                                                                kScreenHeight, 0x123456);
  }
  Display* display = client.Raw();
  std::vector<Window> windows;
  for (int i = 0; i < (windowPerFirework ? kFireworks : 1); ++i) {
    windows.push_back(FullScreenWindow(display, 0x102030u * static_cast<unsigned>(i + 1)));
  }
  const GC gc = XCreateGC(display, windows[0], 0, nullptr);
  XSetForeground(display, gc, 0xFFA040);
  client.Sync();

  std::vector<double> issue;
  std::vector<double> frame;
  const long cpuBefore = display_bench::CpuTicks(server.Pid());
  for (int f = 0; f < frames; ++f) {
    const auto begin = Clock::now();
    if (windowPerFirework) {
      for (int i = 0; i < kFireworks; ++i) {
        std::vector<XRectangle> shape = BurstShape(i, f);
        SetShape(display, windows[static_cast<std::size_t>(i)], shape, YXBanded);
      }
    } else {
      // The union is built once in the client, as the program would build it in pixman.
      Region all = XCreateRegion();
      for (int i = 0; i < kFireworks; ++i) {
        for (XRectangle& pixel : BurstShape(i, f)) XUnionRectWithRegion(&pixel, all, all);
      }
      for (int kind : {ShapeBounding, ShapeInput}) {
        XShapeCombineRegion(display, windows[0], kind, 0, 0, all, ShapeSet);
      }
      XDestroyRegion(all);
    }
    if (repaint) {
      for (Window window : windows) PaintLikeGtk(display, window, gc);
    }
    XFlush(display);
    const auto issued = Clock::now();
    XSync(display, False);
    const auto done = Clock::now();
    issue.push_back(std::chrono::duration<double, std::milli>(issued - begin).count());
    frame.push_back(std::chrono::duration<double, std::milli>(done - begin).count());
    std::this_thread::sleep_for(kFrameInterval);
  }
  const long cpuTicks = display_bench::CpuTicks(server.Pid()) - cpuBefore;
  Cost cost;
  cost.issueMs = Median(issue);
  cost.frameMs = Median(frame);
  cost.serverCpuMs = 1000.0 * static_cast<double>(cpuTicks) /
                     static_cast<double>(display_bench::TicksPerSecond()) / frames;
  XFreeGC(display, gc);
  for (Window window : windows) XDestroyWindow(display, window);
  client.Sync();
  return cost;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 100;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--frames" && i + 1 < argc) {
      frames = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--frames F]\n", argv[0]);
      return 2;
    }
  }
  std::printf(
      "%d bursts of %d one-pixel rectangles each, bounding and input shape set every "
      "frame, %d frames %lld ms apart, Xvfb %dx%dx24\n\n",
      kFireworks, 30 * kTrailPixels, frames, static_cast<long long>(kFrameInterval.count()),
      kScreenWidth, kScreenHeight);
  std::printf(
      "painted   underneath          strategy                 issue ms  frame ms  "
      "Xvfb CPU ms/frame\n");
  for (bool repaint : {false, true}) {
    for (bool overWindow : {true, false}) {
      for (bool windowPerFirework : {true, false}) {
        const Cost cost = Measure(overWindow, windowPerFirework, repaint, frames);
        std::printf("%-8s  %-18s  %-23s  %8.2f  %8.2f  %17.1f\n", repaint ? "like GTK" : "no",
                    overWindow ? "full-screen window" : "bare root",
                    windowPerFirework ? "20 windows, 1 each" : "1 window, all 20", cost.issueMs,
                    cost.frameMs, cost.serverCpuMs);
        std::fflush(stdout);
      }
    }
  }
  return 0;
}
