// The real glimmerfall under X compositors that draw shadows (`xcompmgr -c`, `picom -c`):
// only its shapes may show. During a show of ten fireworks every pixel well away from every
// shape keeps the wallpaper's colour, frame after frame: no shadow, no darkened desktop,
// no window drawn opaque around its shape; and a press where the wallpaper shows between a
// burst's sparks reaches what lies below.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "process.h"
#include "program_on_display.h"
#include "shared/mound.h"
#include "wait.h"
#include "x_client.h"
#include "xvfb.h"

namespace {

using namespace std::chrono_literals;
using display_probe::Image;
using display_probe::Process;
using display_probe::Rect;
using display_probe::WaitUntil;
using display_probe::WindowInfo;
using display_probe::XClient;
using display_probe::Xvfb;

using display_test::kBurstName;
using display_test::kLayerName;
using display_test::kPadName;
using display_test::kScreenHeight;
using display_test::kScreenWidth;

constexpr std::uint32_t kWallpaper = 0x5587BE;  // 85, 135, 190
constexpr int kMargin = 40;
constexpr int kTolerance = 2;
constexpr int kFireworks = 10;

bool IsProgramWindow(const WindowInfo& window) {
  return window.name == kPadName || window.name == kLayerName || window.name == kBurstName;
}

// Every shape rectangle of the program's mapped windows, in screen pixels. (Under a
// compositor only the input shape is the region; what lies around it is transparent.)
std::vector<Rect> ProgramShapes(XClient& client) {
  std::vector<Rect> shapes;
  for (const WindowInfo& window : client.TopLevels()) {
    if (!window.mapped || !IsProgramWindow(window)) continue;
    for (const Rect& r : client.Shape(window.id, display_probe::ShapeKind::kInput)) {
      shapes.push_back({window.x + r.left, window.y + r.top, window.x + r.right,
                        window.y + r.bottom});
    }
  }
  return shapes;
}

// Which pixels lie within the margin of some rectangle.
std::vector<bool> NearAny(const std::vector<Rect>& rectangles, int width, int height) {
  std::vector<int> corners(static_cast<std::size_t>(width + 1) * (height + 1), 0);
  auto at = [&](int x, int y) -> int& { return corners[static_cast<std::size_t>(y) * (width + 1) + x]; };
  for (const Rect& r : rectangles) {
    const int left = std::clamp(r.left - kMargin, 0, width);
    const int top = std::clamp(r.top - kMargin, 0, height);
    const int right = std::clamp(r.right + kMargin, 0, width);
    const int bottom = std::clamp(r.bottom + kMargin, 0, height);
    if (right <= left || bottom <= top) continue;
    ++at(left, top);
    --at(right, top);
    --at(left, bottom);
    ++at(right, bottom);
  }
  std::vector<bool> near(static_cast<std::size_t>(width) * height);
  for (int y = 0; y <= height; ++y) {
    for (int x = 0; x <= width; ++x) {
      if (x > 0) at(x, y) += at(x - 1, y);
      if (y > 0) at(x, y) += at(x, y - 1);
      if (x > 0 && y > 0) at(x, y) -= at(x - 1, y - 1);
    }
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) near[static_cast<std::size_t>(y) * width + x] = at(x, y) > 0;
  }
  return near;
}

bool IsWallpaper(std::uint32_t pixel) {
  for (int shift : {0, 8, 16}) {
    const int got = static_cast<int>((pixel >> shift) & 0xFF);
    const int wanted = static_cast<int>((kWallpaper >> shift) & 0xFF);
    if (std::abs(got - wanted) > kTolerance) return false;
  }
  return true;
}

// The pixels far from every shape that are not the wallpaper, described; "" when none.
std::string StrayPixels(const Image& shot, const std::vector<Rect>& shapes) {
  const std::vector<bool> near = NearAny(shapes, shot.width, shot.height);
  int count = 0;
  std::ostringstream first;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (near[static_cast<std::size_t>(y) * shot.width + x] || IsWallpaper(shot.At(x, y))) continue;
      if (count++ == 0) first << " first at (" << x << ", " << y << "): " << std::hex << shot.At(x, y) << std::dec;
    }
  }
  if (count == 0) return "";
  return std::to_string(count) + " pixels" + first.str();
}

// Ten fireworks launched across the pad: frame after frame, nothing but their shapes shows.
void ExpectOnlyTheShapesDuringAShow(XClient& client, int padLeft, int padTop) {
  for (int i = 0; i < kFireworks; ++i) client.Click(padLeft + 20 + i * 29, padTop + 9, 1);

  int framesWithBursts = 0;
  int strayFrames = 0;
  std::string firstStray;
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  std::vector<Rect> previous;
  while (std::chrono::steady_clock::now() < deadline) {
    // The screen shows the program somewhere between the shapes read before and after it,
    // or, as the compositor draws in its own time, as they were one screenshot earlier.
    std::vector<Rect> shapes = ProgramShapes(client);
    const Image shot = client.GrabScreen();
    const std::vector<Rect> after = ProgramShapes(client);
    std::vector<Rect> near = shapes;
    near.insert(near.end(), after.begin(), after.end());
    near.insert(near.end(), previous.begin(), previous.end());
    previous = after;

    const bool bursting = !client.Named(kBurstName).empty();
    if (bursting) ++framesWithBursts;
    const std::string stray = StrayPixels(shot, near);
    if (!stray.empty() && strayFrames++ == 0) firstStray = stray;
    if (!bursting && framesWithBursts > 0) break;
  }
  EXPECT_GE(framesWithBursts, 10);
  EXPECT_EQ(strayFrames, 0) << "of " << framesWithBursts << " frames; the first: " << firstStray;
}

// The mound alone, with the wallpaper right up to it.
void ExpectOnlyTheMound(XClient& client, int padLeft, int padTop) {
  std::vector<Rect> mound;
  for (const mound::Box& b : mound::kBoxes) {
    mound.push_back({padLeft + b.left, padTop + b.top, padLeft + b.right, padTop + b.bottom});
  }
  std::string stray;
  EXPECT_TRUE(WaitUntil(
      [&] {
        const Image shot = client.GrabScreen();
        stray = "";
        for (int y = 0; y < shot.height && stray.empty(); ++y) {
          for (int x = 0; x < shot.width; ++x) {
            const bool onMound = std::any_of(mound.begin(), mound.end(), [&](const Rect& r) {
              return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            });
            if (!onMound && !IsWallpaper(shot.At(x, y))) {
              stray = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
              break;
            }
          }
        }
        return stray.empty();
      },
      10s, 200ms))
      << "not the wallpaper at " << stray;
}

struct Compositor {
  const char* name;
  std::vector<std::string> command;
};

void PrintTo(const Compositor& compositor, std::ostream* out) { *out << compositor.name; }

class UnderACompositor : public ::testing::TestWithParam<Compositor> {
 protected:
  void SetUp() override {
    server_ = std::make_unique<Xvfb>(kScreenWidth, kScreenHeight);
    client_ = std::make_unique<XClient>(server_->Name());
    client_->SetWallpaper(kWallpaper);
    compositor_ =
        std::make_unique<Process>(GetParam().command, std::vector<std::string>{"DISPLAY=" + server_->Name()});
    ASSERT_TRUE(WaitUntil([&] { return client_->CompositorRunning(); }, 10s))
        << compositor_->Output();
  }

  void TearDown() override {
    program_.reset();
    compositor_.reset();
    client_.reset();
  }

  std::unique_ptr<Xvfb> server_;
  std::unique_ptr<XClient> client_;
  std::unique_ptr<Process> compositor_;
  std::unique_ptr<Process> program_;
};

TEST_P(UnderACompositor, OnlyTheShapesShowDuringAShowOfTenFireworks) {
  program_ = std::make_unique<Process>(std::vector<std::string>{GLIMMERFALL_PATH},
                                       std::vector<std::string>{"DISPLAY=" + server_->Name(), "NO_AT_BRIDGE=1"});
  std::optional<WindowInfo> pad;
  ASSERT_TRUE(WaitUntil([&] { return (pad = client_->MappedNamed(kPadName)).has_value(); }, 20s))
      << program_->Output();

  // Row 9 of the pad's rectangle, columns 1 to 300, is mound; its X window is the mound's box.
  const int padLeft = pad->x - mound::Extent().left;
  const int padTop = pad->y - mound::Extent().top;
  ExpectOnlyTheShapesDuringAShow(*client_, padLeft, padTop);
  // Afterwards the mound alone is left.
  ExpectOnlyTheMound(*client_, padLeft, padTop);
}

// Under a compositor a burst's X window is a transparent box around its sparks: where the
// wallpaper shows between them, a press must still reach what lies below.
TEST_P(UnderACompositor, APressBetweenABurstsSparksReachesTheWindowBelow) {
  program_ = std::make_unique<Process>(std::vector<std::string>{GLIMMERFALL_PATH},
                                       std::vector<std::string>{"DISPLAY=" + server_->Name(),
                                                                "NO_AT_BRIDGE=1"});
  std::optional<WindowInfo> pad;
  ASSERT_TRUE(WaitUntil([&] { return (pad = client_->MappedNamed(kPadName)).has_value(); }, 20s))
      << program_->Output();
  ::Display* display = client_->Raw();
  const ::Window root = DefaultRootWindow(display);
  XSelectInput(display, root, ButtonPressMask);
  const int padLeft = pad->x - mound::Extent().left;
  const int padTop = pad->y - mound::Extent().top;
  client_->Click(padLeft + 100, padTop + 9, 1);
  client_->Click(padLeft + 200, padTop + 9, 1);

  // A point of a burst window's box where the wallpaper shows, 8 pixels all round.
  std::optional<std::pair<int, int>> gap;
  ASSERT_TRUE(WaitUntil(
      [&] {
        const auto burst = client_->MappedNamed(kBurstName);
        if (!burst || client_->MappedNamed(kLayerName)) return false;
        const Image shot = client_->Grab(burst->x, burst->y, burst->width, burst->height);
        const auto clear = [&](int x, int y) {
          for (int dy = -8; dy <= 8; ++dy) {
            for (int dx = -8; dx <= 8; ++dx) {
              if (!IsWallpaper(shot.At(x + dx, y + dy))) return false;
            }
          }
          return true;
        };
        for (int y = 8; y < shot.height - 8 && !gap; y += 4) {
          for (int x = 8; x < shot.width - 8 && !gap; x += 4) {
            if (clear(x, y)) gap = std::make_pair(burst->x + x, burst->y + y);
          }
        }
        return gap.has_value();
      },
      30s, 20ms))
      << "no burst with room between its sparks";
  client_->Click(gap->first, gap->second, 1);
  XEvent event{};
  EXPECT_TRUE(WaitUntil(
      [&] { return XCheckTypedWindowEvent(display, root, ButtonPress, &event) == True; }, 10s))
      << "the press at " << gap->first << "," << gap->second << " did not reach the root";
}

INSTANTIATE_TEST_SUITE_P(
    Compositors, UnderACompositor,
    ::testing::Values(Compositor{"xcompmgr", {"xcompmgr", "-c"}},
                      Compositor{"picom", {"picom", "-c", "--backend", "xrender", "--config", "/dev/null"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A compositor that starts five seconds after the program, as one does in a session whose
// compositor comes late or is restarted: once it has settled, only the shapes show, and
// when it goes again the windows go back to the plain visual and still show only their
// shapes.
class UnderALateCompositor : public ::testing::Test {
 protected:
  UnderALateCompositor()
      : server_(kScreenWidth, kScreenHeight), client_(server_.Name()) {
    client_.SetWallpaper(kWallpaper);
  }

  Xvfb server_;
  XClient client_;
};

TEST_F(UnderALateCompositor, OnlyTheShapesShowOnceItHasSettled) {
  Process program({GLIMMERFALL_PATH}, {"DISPLAY=" + server_.Name(), "NO_AT_BRIDGE=1"});
  std::optional<WindowInfo> pad;
  ASSERT_TRUE(WaitUntil([&] { return (pad = client_.MappedNamed(kPadName)).has_value(); }, 20s))
      << program.Output();
  const int padLeft = pad->x - mound::Extent().left;
  const int padTop = pad->y - mound::Extent().top;
  // A launch first, so that the rocket layer and a burst exist before the compositor.
  client_.Click(padLeft + 150, padTop + 9, 1);
  // Off the mound, or its tooltip would show over the wallpaper.
  client_.MovePointer(padLeft + 150, padTop - 300);
  std::this_thread::sleep_for(5s);
  auto compositor = std::make_unique<Process>(std::vector<std::string>{"xcompmgr", "-c"},
                                              std::vector<std::string>{"DISPLAY=" + server_.Name()});
  ASSERT_TRUE(WaitUntil([&] { return client_.CompositorRunning(); }, 10s)) << compositor->Output();
  // On a loaded machine the first firework may still fly: its sparks are not strays.
  ASSERT_TRUE(WaitUntil([&] { return client_.Named(kBurstName).empty(); }, 60s));
  {
    SCOPED_TRACE("once the compositor has come");
    ExpectOnlyTheMound(client_, padLeft, padTop);
  }
  ExpectOnlyTheShapesDuringAShow(client_, padLeft, padTop);

  compositor.reset();
  ASSERT_TRUE(WaitUntil([&] { return !client_.CompositorRunning(); }, 10s));
  SCOPED_TRACE("once the compositor has gone");
  ExpectOnlyTheMound(client_, padLeft, padTop);
}

}  // namespace
