// The GTK program on desktops other than one plain 1920 x 1080 monitor: a doubled desktop
// (GDK_SCALE=2, or Xft.dpi 192), where every logical pixel is a 2 x 2 block at twice its
// coordinates, and two monitors whose primary one does not start at (0, 0).
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "gtk_menu.h"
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

struct DoubledDesktop {
  const char* name;
  std::vector<std::string> environment;
  const char* resources;  // X resources on the root window, or null
};

void PrintTo(const DoubledDesktop& desktop, std::ostream* out) { *out << desktop.name; }

class AtScaleTwo : public OnADesktop, public ::testing::WithParamInterface<DoubledDesktop> {
 protected:
  AtScaleTwo() : OnADesktop(kMonitorWidth) {}
};

TEST_P(AtScaleTwo, TheMoundIsTodaysPictureInTwoByTwoBlocksAndTakesPressesThere) {
  if (const char* resources = GetParam().resources) {
    XChangeProperty(x_.Raw(), DefaultRootWindow(x_.Raw()), XA_RESOURCE_MANAGER, XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(resources),
                    static_cast<int>(std::strlen(resources)));
    x_.Sync();
  }
  ASSERT_NO_FATAL_FAILURE(StartProgram(GetParam().environment));

  // The toolkit sees a 960 x 540 screen: (14400 - 4545) \ 2 = 4927 twips, pixel 328;
  // 8100 - 165 = 7935 twips, pixel 529.
  constexpr int kLeft = 2 * 328;
  constexpr int kTop = 2 * 529;
  const WindowInfo pad = Pad();
  EXPECT_EQ(Bounds(pad), (Rect{kLeft + 2 * kMoundBox.left, kTop + 2 * kMoundBox.top,
                               kLeft + 2 * kMoundBox.right, kTop + 2 * kMoundBox.bottom}));
  std::vector<Rect> doubled = mound::RectanglesInTheirBox<Rect>();
  for (Rect& r : doubled) r = {2 * r.left, 2 * r.top, 2 * r.right, 2 * r.bottom};
  EXPECT_EQ(x_.Shape(pad.id, ShapeKind::kBounding), doubled);
  EXPECT_EQ(x_.Shape(pad.id, ShapeKind::kInput), doubled);

  static const std::vector<std::uint32_t> picture = mound::Picture();
  std::map<std::uint32_t, int> counts;
  ASSERT_TRUE(WaitUntil(
      [&] {
        const Image shot = x_.Grab(kLeft, kTop, 2 * mound::kPadWidth, 2 * mound::kPadHeight);
        if (shot.width != 2 * mound::kPadWidth || shot.height != 2 * mound::kPadHeight) {
          return false;
        }
        counts.clear();
        for (int y = 0; y < shot.height; ++y) {
          for (int x = 0; x < shot.width; ++x) {
            const bool inside = mound::Contains(x / 2, y / 2);
            const std::uint32_t want =
                inside ? picture[(y / 2) * mound::kPadWidth + x / 2] : kWitnessColour;
            if (shot.At(x, y) != want) return false;
            if (inside) ++counts[want];
          }
        }
        return true;
      },
      5s))
      << "the screen is not the mound in 2 x 2 blocks over the witness";
  std::map<std::uint32_t, int> fourTimes = mound::kColourCounts;
  for (auto& [colour, count] : fourTimes) count *= 4;
  EXPECT_EQ(counts, fourTimes);

  // A press on the mound's logical column 150 launches there: the rocket rises in 2 x 2
  // blocks above twice that column.
  const int launchX = kLeft + 2 * 150;
  x_.Click(launchX, kTop + 2 * 9, 1);
  ASSERT_TRUE(WaitUntil(
      [&] {
        const auto shape = StableShapeOnScreen(kLayerName);
        if (!shape || shape->empty()) return false;
        for (const Rect& r : *shape) {
          if (r.left % 2 || r.right % 2 || r.top % 2 || r.bottom % 2) return false;
          if (r.left < launchX - 2 * 3 || r.right > launchX + 2 * 4) return false;
        }
        return true;
      },
      5s))
      << "no rocket of 2 x 2 blocks above the press";

  // The version box: 3945 x 1125 twips at twice the size, centred on the screen.
  const auto box = OpenVersionBox(kLeft + 2 * 200, kTop + 2 * 9);
  ASSERT_TRUE(box);
  EXPECT_EQ(Bounds(*box), (Rect{697, 465, 697 + 526, 465 + 150}));
  x_.PressKey("Return");
  EXPECT_TRUE(WaitUntil([&] { return !x_.MappedNamed(kVersionBoxCaption); }, 10s));
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, AtScaleTwo,
    ::testing::Values(DoubledDesktop{"GdkScale", {"GDK_SCALE=2"}, nullptr},
                      DoubledDesktop{"XftDpi192", {}, "Xft.dpi:\t192\n"}),
    [](const auto& info) { return std::string(info.param.name); });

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

}  // namespace
