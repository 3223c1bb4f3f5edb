// The GTK program on desktops other than one plain 1920 x 1080 monitor: scaled desktops
// (GDK_SCALE=2, or Xft.dpi from 120 to 216), where logical pixel x is the block of device
// pixels floor(x*s) .. floor((x+1)*s) - 1, and two monitors whose primary one does not
// start at (0, 0).
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "gtk_menu.h"
#include "platform/device_scale.h"
#include "process.h"
#include "program_on_display.h"
#include "shared/mound.h"
#include "wait.h"
#include "witness_window.h"
#include "x_client.h"
#include "xvfb.h"

namespace {

using namespace std::chrono_literals;
using display_probe::Image;
using display_probe::Process;
using display_probe::Rect;
using display_probe::ShapeKind;
using display_probe::WaitUntil;
using display_probe::WindowInfo;
using display_probe::WitnessWindow;
using display_probe::XClient;
using display_probe::Xvfb;

using display_test::Bounds;
using display_test::kBurstName;
using display_test::kLayerName;
using display_test::kPadName;
using display_test::kVersionBoxCaption;
using display_test::kWitnessColour;

constexpr int kMonitorWidth = 1920;
constexpr int kMonitorHeight = 1080;
constexpr mound::Box kMoundBox = mound::Extent();

// A private screen of the given width with a witness window under everything.
class OnADesktop : public ::testing::Test {
 protected:
  explicit OnADesktop(int screenWidth)
      : server_(screenWidth, kMonitorHeight),
        x_(server_.Name()),
        witness_(x_, 0, 0, screenWidth, kMonitorHeight, kWitnessColour) {}

  void StartProgram(const std::vector<std::string>& environment) {
    std::vector<std::string> variables{"DISPLAY=" + server_.Name(), "WAYLAND_DISPLAY",
                                       "GDK_SCALE", "NO_AT_BRIDGE=1"};
    variables.insert(variables.end(), environment.begin(), environment.end());
    program_ = std::make_unique<Process>(std::vector<std::string>{GLIMMERFALL_PATH}, variables);
    ASSERT_TRUE(WaitUntil([&] { return x_.MappedNamed(kPadName).has_value(); }, 20s))
        << program_->Output();
  }

  WindowInfo Pad() { return x_.MappedNamed(kPadName).value(); }

  // The shape of the mapped window of that name on screen, when it stayed put and
  // unchanged while it was read twice.
  std::optional<std::vector<Rect>> StableShapeOnScreen(const char* name) {
    const auto window = x_.MappedNamed(name);
    if (!window) return std::nullopt;
    const std::vector<Rect> shape = x_.Shape(window->id);
    const auto again = x_.MappedNamed(name);
    if (!again || Bounds(*again) != Bounds(*window) || x_.Shape(window->id) != shape) {
      return std::nullopt;
    }
    std::vector<Rect> onScreen;
    for (const Rect& r : shape) {
      onScreen.push_back({window->x + r.left, window->y + r.top, window->x + r.right,
                          window->y + r.bottom});
    }
    return onScreen;
  }

  // The first command of the menu opened at the screen point: the version box.
  std::optional<WindowInfo> OpenVersionBox(int x, int y) {
    x_.Click(x, y, 3);
    if (!WaitUntil([&] { return display_test::GtkMenu(x_.TopLevels()).has_value(); }, 10s)) {
      return std::nullopt;
    }
    x_.PressKey("Down");
    x_.PressKey("Return");
    std::optional<WindowInfo> box;
    WaitUntil([&] { return (box = x_.MappedNamed(kVersionBoxCaption)).has_value(); }, 10s);
    return box;
  }

  Xvfb server_;
  XClient x_;
  WitnessWindow witness_;
  std::unique_ptr<Process> program_;
};

struct ScaledDesktop {
  const char* name;
  std::vector<std::string> environment;
  const char* resources;  // X resources on the root window, or null
  int dpi;                // the scale is dpi / 96
};

void PrintTo(const ScaledDesktop& desktop, std::ostream* out) { *out << desktop.name; }

class OnADesktop1920 : public OnADesktop {
 protected:
  OnADesktop1920() : OnADesktop(kMonitorWidth) {}
};

class AtAScale : public OnADesktop, public ::testing::WithParamInterface<ScaledDesktop> {
 protected:
  AtAScale() : OnADesktop(kMonitorWidth) {}

  const platform::DeviceScale scale{GetParam().dpi, 96};
  int D(int logical) const { return scale.ToDevice(logical); }
};

TEST_P(AtAScale, TheMoundIsTodaysPictureInBlocksByTheScaleRuleAndTakesPressesThere) {
  if (const char* resources = GetParam().resources) {
    XChangeProperty(x_.Raw(), DefaultRootWindow(x_.Raw()), XA_RESOURCE_MANAGER, XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(resources),
                    static_cast<int>(std::strlen(resources)));
    x_.Sync();
  }
  ASSERT_NO_FATAL_FAILURE(StartProgram(GetParam().environment));

  // The toolkit sees the logical screen: the pad (15 W - 4545) \ 2 twips from its left,
  // 11 pixels above its bottom (960 x 540 at scale 2: pixels 328 and 529).
  const int logicalLeft = (scale.LogicalLength(kMonitorWidth) * 15 - 4545) / 2 / 15;
  const int logicalTop = scale.LogicalLength(kMonitorHeight) - mound::kPadHeight;
  const int left = D(logicalLeft), top = D(logicalTop);
  const int width = D(logicalLeft + mound::kPadWidth) - left;
  const int height = D(logicalTop + mound::kPadHeight) - top;
  EXPECT_NEAR(width, mound::kPadWidth * scale.Factor(), 1);
  const WindowInfo pad = Pad();
  EXPECT_EQ(Bounds(pad), (Rect{D(logicalLeft + kMoundBox.left), D(logicalTop + kMoundBox.top),
                               D(logicalLeft + kMoundBox.right), D(logicalTop + kMoundBox.bottom)}));
  std::vector<Rect> mapped;
  for (const Rect& r : mound::Rectangles<Rect>()) {
    mapped.push_back({D(logicalLeft + r.left) - pad.x, D(logicalTop + r.top) - pad.y,
                      D(logicalLeft + r.right) - pad.x, D(logicalTop + r.bottom) - pad.y});
  }
  EXPECT_EQ(x_.Shape(pad.id, ShapeKind::kBounding), mapped);
  EXPECT_EQ(x_.Shape(pad.id, ShapeKind::kInput), mapped);

  // Every logical pixel a solid block of the colour the 1x picture has there.
  static const std::vector<std::uint32_t> picture = mound::Picture();
  ASSERT_TRUE(WaitUntil(
      [&] {
        const Image shot = x_.Grab(left, top, width, height);
        if (shot.width != width || shot.height != height) return false;
        for (int y = 0; y < shot.height; ++y) {
          const int py = scale.ToLogical(top + y) - logicalTop;
          for (int x = 0; x < shot.width; ++x) {
            const int px = scale.ToLogical(left + x) - logicalLeft;
            const std::uint32_t want = mound::Contains(px, py)
                                           ? picture[py * mound::kPadWidth + px]
                                           : kWitnessColour;
            if (shot.At(x, y) != want) return false;
          }
        }
        return true;
      },
      5s))
      << "the screen is not the mound in blocks by the rule over the witness";

  // A press on the last device pixel of the mound's logical column 150 launches there: the
  // rocket rises one logical column wide, on the blocks of that column or the next.
  const int column = logicalLeft + 150;
  x_.Click(D(column + 1) - 1, D(logicalTop + 10) - 1, 1);
  ASSERT_TRUE(WaitUntil(
      [&] {
        const auto shape = StableShapeOnScreen(kLayerName);
        if (!shape || shape->empty()) return false;
        for (const Rect& r : *shape) {
          const int at = scale.ToLogical(r.left);
          if (at < column || at > column + 1 || r.left != D(at) || r.right != D(at + 1)) {
            return false;
          }
          if (r.top != D(scale.ToLogical(r.top)) || r.bottom != D(scale.ToLogical(r.bottom))) {
            return false;
          }
        }
        return true;
      },
      5s))
      << "no rocket on the blocks above the press";

  // The version box: 263 x 75 logical pixels at the text's scale, centred on the screen.
  const auto box = OpenVersionBox(D(logicalLeft + 200), D(logicalTop + 9));
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->width, 263 * scale.Factor(), 1);
  EXPECT_NEAR(box->height, 75 * scale.Factor(), 1);
  EXPECT_NEAR(box->x, (kMonitorWidth - box->width) / 2, 1);
  EXPECT_NEAR(box->y, (kMonitorHeight - box->height) / 2, 1);
  x_.PressKey("Return");
  EXPECT_TRUE(WaitUntil([&] { return !x_.MappedNamed(kVersionBoxCaption); }, 10s));
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, AtAScale,
    ::testing::Values(ScaledDesktop{"GdkScale2", {"GDK_SCALE=2"}, nullptr, 192},
                      ScaledDesktop{"XftDpi120", {}, "Xft.dpi:\t120\n", 120},
                      ScaledDesktop{"XftDpi144", {}, "Xft.dpi:\t144\n", 144},
                      ScaledDesktop{"XftDpi168", {}, "Xft.dpi:\t168\n", 168},
                      ScaledDesktop{"XftDpi192", {}, "Xft.dpi:\t192\n", 192},
                      ScaledDesktop{"XftDpi216", {}, "Xft.dpi:\t216\n", 216}),
    [](const auto& info) { return std::string(info.param.name); });

// A scale no screen can hold is cut down to one that leaves a 320 x 240 screen, with one
// line that says so, and the pad is on the screen.
TEST_F(OnADesktop1920, AScaleNoScreenCanHoldIsCutDownWithOneLine) {
  ASSERT_NO_FATAL_FAILURE(StartProgram({"GDK_SCALE=200"}));
  const WindowInfo pad = Pad();
  EXPECT_GE(pad.x, 0);
  EXPECT_GE(pad.y, 0);
  EXPECT_LE(pad.x + pad.width, kMonitorWidth);
  EXPECT_LE(pad.y + pad.height, kMonitorHeight);
  EXPECT_GT(pad.width, 4 * mound::kPadWidth) << "drawn at the largest scale that fits";
  const std::string output = program_->Output();
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
  EXPECT_NE(output.find("scale of 200"), std::string::npos) << output;
}

// The mound's rectangles on the screen for a pad at (left, top).
std::vector<Rect> MoundAt(int left, int top) {
  std::vector<Rect> rects = mound::Rectangles<Rect>();
  for (Rect& r : rects) r = {left + r.left, top + r.top, left + r.right, top + r.bottom};
  return rects;
}

// Resizes the screen. Xvfb's one output keeps its mode, so xrandr may report a failure
// for a smaller one; the screen is resized all the same.
void ResizeScreen(const Xvfb& server, const std::string& size) {
  Process xrandr({"xrandr", "--fb", size}, {"DISPLAY=" + server.Name()});
  xrandr.Wait(10s);
}

// The screen changes under a running show: the pad goes where a start on the new screen
// puts it.
TEST_F(OnADesktop1920, ThePadFollowsTheScreenToANewSize) {
  ASSERT_NO_FATAL_FAILURE(StartProgram({}));
  ResizeScreen(server_, "1280x720");
  // (19200 - 4545) \ 2 = 7327 twips, pixel 488; 720 - 11 = 709.
  EXPECT_TRUE(WaitUntil([&] { return StableShapeOnScreen(kPadName) == MoundAt(488, 709); }, 10s))
      << "the pad's window is at " << Pad().x << ", " << Pad().y;
}

// The screen shrinks under the open version box: the box goes to the new screen's centre,
// where opening it there puts it, and still takes Enter.
TEST_F(OnADesktop1920, TheVersionBoxFollowsTheScreenToANewSize) {
  ASSERT_NO_FATAL_FAILURE(StartProgram({}));
  const auto box = OpenVersionBox(808 + 200, kMonitorHeight - mound::kPadHeight + 9);
  ASSERT_TRUE(box);
  ResizeScreen(server_, "1280x720");
  const Rect centred{(1280 - box->width) / 2, (720 - box->height) / 2,
                     (1280 - box->width) / 2 + box->width, (720 - box->height) / 2 + box->height};
  EXPECT_TRUE(WaitUntil(
      [&] {
        const auto moved = x_.MappedNamed(kVersionBoxCaption);
        return moved && Bounds(*moved) == centred;
      },
      10s));
  x_.PressKey("Return");
  EXPECT_TRUE(WaitUntil([&] { return !x_.MappedNamed(kVersionBoxCaption); }, 10s));
}

// The menu was opened at the pad's old place: a new screen closes it rather than leave it
// off the screen, and the pad takes the next press.
TEST_F(OnADesktop1920, AnOpenMenuClosesWhenTheScreenChanges) {
  ASSERT_NO_FATAL_FAILURE(StartProgram({}));
  // The witness window is unmanaged too: the menu is the program's one on the screen.
  const auto menuOpen = [&] {
    const auto windows = x_.TopLevels();
    return std::any_of(windows.begin(), windows.end(), [](const WindowInfo& w) {
      return w.mapped && w.overrideRedirect && w.name == "glimmerfall" && w.x >= 0;
    });
  };
  x_.Click(808 + 200, kMonitorHeight - mound::kPadHeight + 9, 3);
  ASSERT_TRUE(WaitUntil(menuOpen, 10s));
  ResizeScreen(server_, "1280x720");
  EXPECT_TRUE(WaitUntil([&] { return !menuOpen(); }, 10s));
  ASSERT_TRUE(WaitUntil([&] { return StableShapeOnScreen(kPadName) == MoundAt(488, 709); }, 10s));
  EXPECT_TRUE(OpenVersionBox(488 + 200, 709 + 9));
  x_.PressKey("Return");
  EXPECT_TRUE(WaitUntil([&] { return !x_.MappedNamed(kVersionBoxCaption); }, 10s));
}

// The desktop's scale changed under a running show (its Xft.dpi, as GNOME and KDE set it on
// X11): the pad goes where a start at the new scale puts it, drawn in the new blocks.
TEST_F(OnADesktop1920, ThePadFollowsANewScale) {
  ASSERT_NO_FATAL_FAILURE(StartProgram({}));
  const auto setDpi = [&](const char* resources) {
    XChangeProperty(x_.Raw(), DefaultRootWindow(x_.Raw()), XA_RESOURCE_MANAGER, XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(resources),
                    static_cast<int>(std::strlen(resources)));
    x_.Sync();
  };
  setDpi("Xft.dpi:\t144\n");
  // The 1280 x 720 logical screen: pixels 488 and 709, in blocks of one and a half.
  const platform::DeviceScale scale(3, 2);
  std::vector<Rect> wanted;
  for (const Rect& r : mound::Rectangles<Rect>()) {
    wanted.push_back({scale.ToDevice(488 + r.left), scale.ToDevice(709 + r.top),
                      scale.ToDevice(488 + r.right), scale.ToDevice(709 + r.bottom)});
  }
  EXPECT_TRUE(WaitUntil([&] { return StableShapeOnScreen(kPadName) == wanted; }, 10s))
      << "the pad's window is at " << Pad().x << ", " << Pad().y;
  setDpi("Xft.dpi:\t96\n");
  EXPECT_TRUE(WaitUntil([&] { return StableShapeOnScreen(kPadName) == MoundAt(808, 1069); }, 10s))
      << "the pad's window is at " << Pad().x << ", " << Pad().y;
}

// Two monitors side by side on one 3840-pixel screen, the right-hand one primary: the
// toolkit's screen is that monitor, its origin at (1920, 0).
class OnTwoMonitors : public OnADesktop {
 protected:
  OnTwoMonitors() : OnADesktop(2 * kMonitorWidth) {}

  void SetUp() override {
    // Xvfb's Xinerama puts every screen at (0, 0), and GDK reads monitors from RandR only,
    // where a monitor needs an output: the screen's one output goes to the right.
    for (const std::vector<std::string>& monitor :
         {std::vector<std::string>{"*right", "1920/508x1080/286+1920+0", "screen"},
          std::vector<std::string>{"left", "1920/508x1080/286+0+0", "none"}}) {
      Process xrandr({"xrandr", "--setmonitor", monitor[0], monitor[1], monitor[2]},
                     {"DISPLAY=" + server_.Name()});
      ASSERT_EQ(xrandr.Wait(10s), 0) << xrandr.Output();
    }
  }
};

TEST_F(OnTwoMonitors, ThePadBurstsAndVersionBoxStayOnThePrimaryMonitor) {
  ASSERT_NO_FATAL_FAILURE(StartProgram({}));
  // (28800 - 4545) twips rounded, halved with truncation: pixel 808 of the monitor.
  const int padLeft = kMonitorWidth + 808;
  const int padTop = kMonitorHeight - mound::kPadHeight;
  EXPECT_EQ(Bounds(Pad()), (Rect{padLeft + kMoundBox.left, padTop + kMoundBox.top,
                                 padLeft + kMoundBox.right, padTop + kMoundBox.bottom}));

  // Presses land where they are made: beside the mound on the window below, on it a launch
  // whose rocket rises on the primary monitor.
  x_.Click(padLeft + 150, padTop + 1, 1);
  x_.Click(padLeft + 150, padTop + 9, 1);
  std::optional<std::vector<Rect>> rocket;
  ASSERT_TRUE(WaitUntil(
      [&] { return (rocket = StableShapeOnScreen(kLayerName)) && !rocket->empty(); }, 10s));
  for (const Rect& r : *rocket) {
    EXPECT_GE(r.left, kMonitorWidth);
    EXPECT_LE(r.bottom, kMonitorHeight);
  }
  ASSERT_TRUE(WaitUntil([&] { return !x_.Named(kBurstName).empty(); }, 10s));
  const auto presses = witness_.Presses();
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].x, padLeft + 150);

  int frames = 0;
  ASSERT_TRUE(WaitUntil(
      [&] {
        const auto shape = StableShapeOnScreen(kBurstName);
        if (!shape || shape->empty()) return false;
        for (const Rect& r : *shape) EXPECT_GE(r.left, kMonitorWidth) << "a spark left the monitor";
        return ++frames >= 5;
      },
      10s, 20ms));

  const auto box = OpenVersionBox(padLeft + 200, padTop + 9);
  ASSERT_TRUE(box);
  EXPECT_EQ(Bounds(*box), (Rect{kMonitorWidth + 828, 502, kMonitorWidth + 828 + 263, 502 + 75}));
  x_.PressKey("Return");
  EXPECT_TRUE(WaitUntil([&] { return !x_.MappedNamed(kVersionBoxCaption); }, 10s));
}

// A second monitor plugged in after the start, to the right and made primary: the screen
// grows, and the pad moves to the new monitor.
TEST_F(OnTwoMonitors, ThePadFollowsAPrimaryMonitorPluggedInAfterTheStart) {
  for (const char* name : {"right", "left"}) {
    Process xrandr({"xrandr", "--delmonitor", name}, {"DISPLAY=" + server_.Name()});
    ASSERT_EQ(xrandr.Wait(10s), 0) << xrandr.Output();
  }
  ResizeScreen(server_, "1920x1080");
  ASSERT_NO_FATAL_FAILURE(StartProgram({}));
  EXPECT_EQ(StableShapeOnScreen(kPadName), MoundAt(808, 1069));
  ASSERT_NO_FATAL_FAILURE(SetUp());
  ResizeScreen(server_, "3840x1080");
  EXPECT_TRUE(WaitUntil(
      [&] { return StableShapeOnScreen(kPadName) == MoundAt(kMonitorWidth + 808, 1069); }, 10s))
      << "the pad's window is at " << Pad().x << ", " << Pad().y;
}

}  // namespace
