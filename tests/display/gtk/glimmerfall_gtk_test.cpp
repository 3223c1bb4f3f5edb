// The real glimmerfall on a private Xvfb, seen the way a person sees it: the windows X
// holds, their SHAPE rectangles and the pixels on screen, driven by XTest presses and keys.
// A witness window of the test's own lies under everything, so its colour shows where the
// program is see-through and its presses where it is click-through.
#include <gtest/gtest.h>

#include <ostream>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "process.h"
#include "shared/mound.h"
#include "ui/version_icon.h"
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

constexpr std::uint32_t kWitnessColour = 0x00123456;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kSilver = 0xC0C0C0;

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kPadWidth = 303;
constexpr int kPadHeight = 11;
// (28800 - 4545) twips rounded, halved with truncation: 12127 twips, pixel 808.
constexpr int kPadLeft = 808;

const std::vector<Rect> kMoundRectangles = mound::Rectangles<Rect>();

// The X window of the pad is only as big as the box the mound covers.
constexpr mound::Box kMoundBox = mound::Extent();

// Where two screenshots of one size differ, for a failure message.
std::string Difference(const Image& expected, const Image& actual) {
  int count = 0;
  Rect box{expected.width, expected.height, 0, 0};
  std::ostringstream first;
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      if (expected.At(x, y) == actual.At(x, y)) continue;
      if (count++ == 0) {
        first << " first at (" << x << ", " << y << "): " << std::hex << actual.At(x, y)
              << " instead of " << expected.At(x, y) << std::dec;
      }
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
             std::max(box.bottom, y + 1)};
    }
  }
  std::ostringstream text;
  text << count << " pixels within (" << box.left << ", " << box.top << ", " << box.right << ", "
       << box.bottom << ")" << first.str();
  return text.str();
}

bool Inside(const std::vector<Rect>& shape, int x, int y) {
  for (const Rect& r : shape) {
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  }
  return false;
}

Rect Bounds(const WindowInfo& window) {
  return {window.x, window.y, window.x + window.width, window.y + window.height};
}

// The name of a window in the program's window list is its form's design name.
constexpr const char* kPadName = "Form1";
constexpr const char* kLayerName = "frmHYU";
constexpr const char* kBurstName = "frmRGNCommon";
constexpr const char* kVersionBoxCaption = "バージョン情報";

// Announces a work area the way a window manager with a bottom panel does, so GTK
// believes it.
void AnnounceWorkArea(XClient& client, int height) {
  ::Display* display = client.Raw();
  const Window root = DefaultRootWindow(display);
  const Window manager = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
  const Atom workArea = XInternAtom(display, "_NET_WORKAREA", False);
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  auto windowProperty = [&](Window on) {
    XChangeProperty(display, on, check, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&manager), 1);
  };
  windowProperty(root);
  windowProperty(manager);
  XChangeProperty(display, manager, name, utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>("panel"), 5);
  XChangeProperty(display, root, supported, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&workArea), 1);
  const long area[4] = {0, 0, kScreenWidth, height};
  XChangeProperty(display, root, workArea, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(area), 4);
  client.Sync();
}

// How often the process's threads have been woken so far, summed over all of them.
long WakeUps(pid_t pid) {
  long total = 0;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    std::ifstream status(task.path() / "status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.find("ctxt_switches:") != std::string::npos) {
        total += std::stol(line.substr(line.find(':') + 1));
      }
    }
  }
  return total;
}

class GlimmerfallOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = std::make_unique<Xvfb>(kScreenWidth, kScreenHeight);
    client_ = std::make_unique<XClient>(server_->Name());
    witness_ = std::make_unique<WitnessWindow>(*client_, 0, 0, kScreenWidth, kScreenHeight,
                                               kWitnessColour);
  }

  void TearDown() override {
    program_.reset();
    witness_.reset();
    client_.reset();
  }

  // Starts the program and waits for its launch pad. GDK_SCALE=2 asks for a doubled
  // desktop; one region pixel must still be one screen pixel.
  void StartProgram() {
    program_ = std::make_unique<Process>(
        std::vector<std::string>{GLIMMERFALL_PATH},
        std::vector<std::string>{"DISPLAY=" + server_->Name(), "WAYLAND_DISPLAY", "GDK_SCALE=2",
                                 "NO_AT_BRIDGE=1"});
    ASSERT_TRUE(WaitUntil([&] { return client_->MappedNamed(kPadName).has_value(); }, 20s))
        << program_->Output();
  }

  // Started, and the pad painted: the screen is as it stays until the first press.
  void StartProgramAndSettle() {
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_TRUE(WaitUntil([&] { return PadShowsTheMound(); }, 10s));
  }

  WindowInfo Pad() { return client_->MappedNamed(kPadName).value(); }

  // The top-left of the pad's 303 x 11 rectangle on screen.
  struct Point {
    int x, y;
  };
  Point PadOrigin() {
    const WindowInfo pad = Pad();
    return {pad.x - kMoundBox.left, pad.y - kMoundBox.top};
  }

  // Whether the screen under the pad is the mound picture inside the mound and the witness
  // around it; counts the colours inside.
  bool PadShowsTheMound(std::map<std::uint32_t, int>* counts = nullptr) {
    static const std::vector<std::uint32_t> picture = mound::Picture();
    const Point pad = PadOrigin();
    const Image shot = client_->Grab(pad.x, pad.y, kPadWidth, kPadHeight);
    if (shot.width != kPadWidth || shot.height != kPadHeight) return false;
    if (counts) counts->clear();
    for (int y = 0; y < kPadHeight; ++y) {
      for (int x = 0; x < kPadWidth; ++x) {
        const bool inside = Inside(kMoundRectangles, x, y);
        if (shot.At(x, y) != (inside ? picture[y * kPadWidth + x] : kWitnessColour)) return false;
        if (inside && counts) ++(*counts)[shot.At(x, y)];
      }
    }
    return true;
  }

  // A point on the mound: row 9 spans columns 1 to 300.
  void PressMound(int button, int column = 150) {
    const Point pad = PadOrigin();
    client_->Click(pad.x + column, pad.y + 9, button);
  }

  // The program's mapped windows other than the witness.
  std::vector<WindowInfo> MappedProgramWindows() {
    std::vector<WindowInfo> windows = client_->TopLevels();
    std::erase_if(windows, [&](const WindowInfo& window) {
      return !window.mapped || window.id == witness_->Id();
    });
    return windows;
  }

  // A mapped window on screen that is none of the program's forms: the popup menu. (GTK
  // keeps a little helper window of its own mapped off the screen.)
  std::optional<WindowInfo> MenuWindow() {
    for (const WindowInfo& window : MappedProgramWindows()) {
      if (window.name != kPadName && window.name != kLayerName && window.name != kBurstName &&
          window.overrideRedirect && window.x >= 0 && window.y >= 0) {
        return window;
      }
    }
    return std::nullopt;
  }

  // Right press, then the item the keys pick: Down for the first, Up for the last.
  void ChooseFromMenu(const std::string& key) {
    PressMound(3);
    ASSERT_TRUE(WaitUntil([&] { return MenuWindow().has_value(); }, 5s));
    client_->PressKey(key);
    client_->PressKey("Return");
  }

  std::optional<WindowInfo> VersionBox() { return client_->MappedNamed(kVersionBoxCaption); }

  // The window's place, its shape and the screen under it, from one frame: place and shape
  // are read before and after the screenshot and must not have changed in between.
  struct Frame {
    WindowInfo window;
    std::vector<Rect> shape;
    Image image;
  };
  std::optional<Frame> StableFrame(const std::string& name) {
    const auto window = client_->MappedNamed(name);
    if (!window) return std::nullopt;
    Frame frame{*window, client_->Shape(window->id), {}};
    frame.image = client_->Grab(window->x, window->y, window->width, window->height);
    const auto after = client_->MappedNamed(name);
    if (!after || Bounds(*after) != Bounds(*window) || client_->Shape(window->id) != frame.shape) {
      return std::nullopt;
    }
    return frame;
  }

  // The colours on screen inside the window's shape, with how often each is seen.
  static std::map<std::uint32_t, int> ColoursInside(const Frame& frame) {
    std::map<std::uint32_t, int> colours;
    for (const Rect& r : frame.shape) {
      for (int y = std::max(r.top, 0); y < std::min(r.bottom, frame.image.height); ++y) {
        for (int x = std::max(r.left, 0); x < std::min(r.right, frame.image.width); ++x) {
          ++colours[frame.image.At(x, y)];
        }
      }
    }
    return colours;
  }

  std::unique_ptr<Xvfb> server_;
  std::unique_ptr<XClient> client_;
  std::unique_ptr<WitnessWindow> witness_;
  std::unique_ptr<Process> program_;
};

// The launch pad on a bare X server (work area = screen) and above a 40-pixel panel.
class LaunchPadPlacement : public GlimmerfallOnX, public ::testing::WithParamInterface<int> {};

TEST_P(LaunchPadPlacement, IsTheMoundAtTheBottomCentreOfTheWorkAreaShowingItsPicture) {
  const int workAreaHeight = GetParam();
  if (workAreaHeight != kScreenHeight) AnnounceWorkArea(*client_, workAreaHeight);
  ASSERT_NO_FATAL_FAILURE(StartProgram());

  // The X window covers the mound's box in the pad's rectangle, and nothing more.
  const WindowInfo pad = Pad();
  const int padTop = workAreaHeight - kPadHeight;
  EXPECT_EQ(Bounds(pad), (Rect{kPadLeft + kMoundBox.left, padTop + kMoundBox.top,
                               kPadLeft + kMoundBox.right, padTop + kMoundBox.bottom}));
  EXPECT_TRUE(pad.overrideRedirect);
  const std::vector<Rect> shape = mound::RectanglesInTheirBox<Rect>();
  EXPECT_EQ(client_->Shape(pad.id, ShapeKind::kBounding), shape);
  EXPECT_EQ(client_->Shape(pad.id, ShapeKind::kInput), shape);

  // The rocket layer waits, hidden, as wide as the screen and as high as the work area.
  const auto layers = client_->Named(kLayerName);
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_FALSE(layers[0].mapped);
  EXPECT_EQ(Bounds(layers[0]), (Rect{0, 0, kScreenWidth, workAreaHeight}));
  // Nothing else of the program is on screen.
  ASSERT_EQ(MappedProgramWindows().size(), 1u);

  std::map<std::uint32_t, int> counts;
  ASSERT_TRUE(WaitUntil([&] { return PadShowsTheMound(&counts); }, 5s))
      << "the screen under the pad is not the mound over the witness";
  EXPECT_EQ(counts, mound::kColourCounts);
}

INSTANTIATE_TEST_SUITE_P(WorkAreas, LaunchPadPlacement, ::testing::Values(1080, 1040),
                         [](const auto& info) { return "WorkArea" + std::to_string(info.param); });

TEST_F(GlimmerfallOnX, PressesBesideTheMoundReachTheWindowBelow) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const Point pad = PadOrigin();
  // Inside the pad's rectangle but outside the mound: above it, and left of its base.
  client_->Click(pad.x + 150, pad.y + 1, 1);
  client_->Click(pad.x, pad.y + 9, 3);
  client_->Click(pad.x + 110, pad.y + 2, 2);
  // A press on the mound after them: once its firework exists, the others were handled.
  PressMound(1);
  ASSERT_TRUE(WaitUntil([&] { return !client_->Named(kBurstName).empty(); }, 5s));

  const auto presses = witness_->Presses();
  ASSERT_EQ(presses.size(), 3u);
  EXPECT_EQ(presses[0].x, pad.x + 150);
  EXPECT_EQ(presses[0].y, pad.y + 1);
  EXPECT_EQ(presses[1].button, 3);
  EXPECT_EQ(presses[2].button, 2);
  EXPECT_EQ(client_->Named(kBurstName).size(), 1u);
}

TEST_F(GlimmerfallOnX, ALaunchShowsTheRocketThenAChangingBurstAndLeavesNothingBehind) {
  ASSERT_NO_FATAL_FAILURE(StartProgramAndSettle());
  const Image before = client_->GrabScreen();
  const int launchX = PadOrigin().x + 150;
  PressMound(1);

  // The rocket: a few pixels of the full-screen layer, white and silver, above the launch.
  ASSERT_TRUE(WaitUntil(
      [&] {
        const auto frame = StableFrame(kLayerName);
        if (!frame || frame->shape.empty()) return false;
        const auto colours = ColoursInside(*frame);
        for (const Rect& r : frame->shape) {
          const int left = frame->window.x + r.left;
          const int right = frame->window.x + r.right;
          if (left < launchX - 3 || right > launchX + 4) return false;
        }
        return colours.contains(kWhite) &&
               std::all_of(colours.begin(), colours.end(), [](const auto& entry) {
                 return entry.first == kWhite || entry.first == kSilver;
               });
      },
      5s))
      << "no rocket seen on the layer";

  // The burst: a full-screen window whose shape changes from frame to frame and whose
  // visible pixels are its colour, never the witness.
  std::set<std::vector<Rect>> shapes;
  ASSERT_TRUE(WaitUntil(
      [&] {
        const auto frame = StableFrame(kBurstName);
        if (!frame || frame->shape.empty()) return false;
        const auto colours = ColoursInside(*frame);
        if (colours.contains(kWitnessColour)) return false;
        shapes.insert(frame->shape);
        return shapes.size() >= 3;
      },
      10s, 20ms))
      << "saw " << shapes.size() << " burst shapes";

  ASSERT_TRUE(WaitUntil(
      [&] {
        const auto layer = client_->Named(kLayerName);
        return client_->Named(kBurstName).empty() && layer.size() == 1 && !layer[0].mapped;
      },
      15s))
      << "the firework's windows are still there";
  // The pad repaints what the burst window uncovered as soon as it gets round to it.
  Image after;
  EXPECT_TRUE(WaitUntil(
      [&] {
        after = client_->GrabScreen();
        return after.pixels == before.pixels;
      },
      5s, 100ms))
      << "the screen differs from before the launch: " << Difference(before, after);
}

TEST_F(GlimmerfallOnX, AWindowShownAgainGoesAboveTheOthers) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  PressMound(1);
  std::optional<WindowInfo> burst;
  ASSERT_TRUE(WaitUntil(
      [&] {
        burst = client_->MappedNamed(kBurstName);
        return burst && !client_->MappedNamed(kLayerName);
      },
      10s));
  // The rocket layer, older than the burst window, is shown again for a second rocket.
  // (A falling spark over the mound would take the press.)
  const Point pad = PadOrigin();
  ASSERT_TRUE(WaitUntil(
      [&] {
        const auto frame = StableFrame(kBurstName);
        return frame && !Inside(frame->shape, pad.x + 60 - frame->window.x,
                                pad.y + 9 - frame->window.y);
      },
      10s));
  PressMound(1, 60);
  ASSERT_TRUE(WaitUntil([&] { return client_->MappedNamed(kLayerName).has_value(); }, 5s));
  const std::vector<WindowInfo> stack = client_->TopLevels();
  auto place = [&](unsigned long id) {
    return std::find_if(stack.begin(), stack.end(),
                        [&](const WindowInfo& window) { return window.id == id; }) -
           stack.begin();
  };
  EXPECT_GT(place(client_->MappedNamed(kLayerName)->id), place(burst->id));
  EXPECT_GT(place(Pad().id), place(witness_->Id()));
}

TEST_F(GlimmerfallOnX, ARightPressOpensTheMenuAtThePointerWithItsTwoCommands) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const Point pad = PadOrigin();
  PressMound(3, 200);
  ASSERT_TRUE(WaitUntil([&] { return MenuWindow().has_value(); }, 5s));
  const WindowInfo menu = MenuWindow().value();
  EXPECT_NEAR(menu.x, pad.x + 200, 4);
  // Too low for the screen: the menu opens upwards from the pointer instead.
  EXPECT_LE(menu.y + menu.height, kScreenHeight);
  EXPECT_GT(menu.height, 30);

  // Something is written in it: it is not one flat colour.
  Image shot;
  ASSERT_TRUE(WaitUntil(
      [&] {
        shot = client_->Grab(menu.x, menu.y, menu.width, menu.height);
        return std::set<std::uint32_t>(shot.pixels.begin(), shot.pixels.end()).size() > 4;
      },
      5s));

  // Escape closes it with no choice; the first command opens the version box.
  client_->PressKey("Escape");
  ASSERT_TRUE(WaitUntil([&] { return !MenuWindow(); }, 5s));
  EXPECT_FALSE(VersionBox());
  ChooseFromMenu("Down");
  ASSERT_TRUE(WaitUntil([&] { return VersionBox().has_value(); }, 5s));
  client_->PressKey("Return");
  ASSERT_TRUE(WaitUntil([&] { return !VersionBox(); }, 5s));

  // The last command ends the program.
  ChooseFromMenu("Up");
  EXPECT_EQ(program_->Wait(10s), 0);
}

TEST_F(GlimmerfallOnX, TheVersionBoxIsModalCentredAndClosesOnEnterButNotOnEscape) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const toolkit::Icon icon = ui::VersionIcon();
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE("opening " + std::to_string(opening + 1));
    ChooseFromMenu("Down");
    ASSERT_TRUE(WaitUntil([&] { return VersionBox().has_value(); }, 5s));
    const WindowInfo box = VersionBox().value();
    // 3945 x 1125 twips, centred on the screen.
    EXPECT_EQ(Bounds(box), (Rect{828, 502, 828 + 263, 502 + 75}));

    // The icon at (180, 210) twips, the white line at 870 and the dark one below it.
    ASSERT_TRUE(WaitUntil(
        [&] {
          const Image shot = client_->Grab(box.x, box.y, box.width, box.height);
          for (int y = 0; y < icon.height; ++y) {
            for (int x = 0; x < icon.width; ++x) {
              if (shot.At(12 + x, 14 + y) != icon.pixels[y * icon.width + x]) return false;
            }
          }
          const std::uint32_t face = shot.At(box.width - 1, 57);
          for (int x = 0; x < box.width; ++x) {
            if (shot.At(x, 58) != kWhite || shot.At(x, 59) == face || shot.At(x, 60) == face ||
                shot.At(x, 59) != shot.At(x, 60) || shot.At(x, 61) != face) {
              return false;
            }
          }
          return true;
        },
        5s))
        << "the box does not show its icon and separator";

    // While it is open the launch pad takes no presses.
    PressMound(1);
    client_->PressKey("Escape");
    EXPECT_FALSE(WaitUntil([&] { return !VersionBox(); }, 500ms)) << "Escape closed the box";
    client_->PressKey("Return");
    ASSERT_TRUE(WaitUntil([&] { return !VersionBox(); }, 5s));
    EXPECT_TRUE(client_->Named(kBurstName).empty()) << "the pad took a press under the box";
    EXPECT_TRUE(program_->Running());
  }
}

TEST_F(GlimmerfallOnX, TheVersionBoxClosesFromItsCloseBox) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ChooseFromMenu("Down");
  ASSERT_TRUE(WaitUntil([&] { return VersionBox().has_value(); }, 5s));
  client_->RequestClose(VersionBox().value().id);
  ASSERT_TRUE(WaitUntil([&] { return !VersionBox(); }, 5s));
  // The menu's wait has ended: the pad launches again.
  PressMound(1);
  EXPECT_TRUE(WaitUntil([&] { return !client_->Named(kBurstName).empty(); }, 5s));
  EXPECT_TRUE(program_->Running());
}

TEST_F(GlimmerfallOnX, TheExitCommandEndsWithStatusZeroAndLeavesNoWindow) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  PressMound(1);
  ASSERT_TRUE(WaitUntil([&] { return client_->MappedNamed(kLayerName).has_value(); }, 5s));
  ChooseFromMenu("Up");
  EXPECT_EQ(program_->Wait(10s), 0) << program_->Output();
  EXPECT_TRUE(MappedProgramWindows().empty());
  EXPECT_EQ(program_->Output(), "");
}

// Once it has settled, an idle program is not woken at all over a few seconds: no timer
// polls, before the first launch or after the last firework.
TEST_F(GlimmerfallOnX, AnIdleProgramIsNeverWoken) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const pid_t pid = program_->Pid();
  auto quietFor = [&](std::chrono::milliseconds span) {
    const long before = WakeUps(pid);
    std::this_thread::sleep_for(span);
    return WakeUps(pid) == before;
  };
  ASSERT_TRUE(WaitUntil([&] { return quietFor(500ms); }, 10s));
  EXPECT_TRUE(quietFor(3s)) << "woken while waiting for the first press";

  PressMound(1);
  ASSERT_TRUE(WaitUntil([&] { return !client_->Named(kBurstName).empty(); }, 5s));
  ASSERT_TRUE(WaitUntil([&] { return client_->Named(kBurstName).empty(); }, 15s));
  ASSERT_TRUE(WaitUntil([&] { return quietFor(500ms); }, 10s));
  EXPECT_TRUE(quietFor(3s)) << "woken after the last firework";
}

// A stop signal, delivered with a firework in flight or from inside the version box's
// nested loop.
struct StopCase {
  int signal;
  bool versionBoxOpen;
};

void PrintTo(const StopCase& c, std::ostream* out) {
  *out << sigabbrev_np(c.signal) << (c.versionBoxOpen ? " in the version box" : " in flight");
}

class StopSignal : public GlimmerfallOnX, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopSignal, RunsTheOrderlyExit) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  PressMound(1);
  ASSERT_TRUE(WaitUntil([&] { return !client_->Named(kBurstName).empty(); }, 5s));
  if (GetParam().versionBoxOpen) {
    ChooseFromMenu("Down");
    ASSERT_TRUE(WaitUntil([&] { return VersionBox().has_value(); }, 5s));
  }
  program_->Signal(GetParam().signal);
  EXPECT_EQ(program_->Wait(10s), 0) << program_->Output();
  EXPECT_TRUE(MappedProgramWindows().empty());
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal,
                         ::testing::Values(StopCase{SIGTERM, false}, StopCase{SIGINT, false},
                                           StopCase{SIGTERM, true}),
                         [](const auto& info) {
                           return std::string(sigabbrev_np(info.param.signal)) +
                                  (info.param.versionBoxOpen ? "InVersionBox" : "InFlight");
                         });

TEST_F(GlimmerfallOnX, LosingTheXServerEndsWithOneLineAndStatusOne) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  PressMound(1);
  ASSERT_TRUE(WaitUntil([&] { return client_->MappedNamed(kLayerName).has_value(); }, 5s));
  witness_.reset();
  client_.reset();
  server_->Stop();
  EXPECT_EQ(program_->Wait(10s), 1);
  EXPECT_EQ(program_->Output(), "glimmerfall: lost the connection to the X display\n");
}

// The message box the region kit reports its failures in, shown by the backend alone.
TEST_F(GlimmerfallOnX, TheMessageBoxShowsItsTextAndReturnsOnEnter) {
  Process driver({MESSAGE_BOX_DRIVER_PATH}, {"DISPLAY=" + server_->Name(), "WAYLAND_DISPLAY",
                                             "GDK_SCALE=2", "NO_AT_BRIDGE=1"});
  std::optional<WindowInfo> box;
  ASSERT_TRUE(
      WaitUntil([&] { return (box = client_->MappedNamed("Glimmerfall")).has_value(); }, 20s))
      << driver.Output();
  EXPECT_NEAR(box->x + box->width / 2, kScreenWidth / 2, 1);
  EXPECT_NEAR(box->y + box->height / 2, kScreenHeight / 2, 1);
  ASSERT_TRUE(WaitUntil(
      [&] {
        const Image shot = client_->Grab(box->x, box->y, box->width, box->height);
        return std::set<std::uint32_t>(shot.pixels.begin(), shot.pixels.end()).size() > 4;
      },
      5s));
  EXPECT_FALSE(driver.Wait(200ms));
  client_->PressKey("Return");
  EXPECT_EQ(driver.Wait(10s), 0) << driver.Output();
}

TEST(GlimmerfallWithoutX, SaysSoInOneLineAndEndsWithStatusOne) {
  for (const std::string& display : {std::string("DISPLAY"), std::string("DISPLAY=:1234")}) {
    SCOPED_TRACE(display);
    Process program({GLIMMERFALL_PATH}, {display, "WAYLAND_DISPLAY"});
    EXPECT_EQ(program.Wait(20s), 1);
    const std::string output = program.Output();
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_NE(output.find("X display"), std::string::npos) << output;
  }
}

}  // namespace
