// What only the GTK program is asked on a private Xvfb, beyond what every backend shows
// (program_behaviour_test.cpp): the work area a panel leaves, stacking, bursts sharing an
// X window, the version box's frameless layout, the close box, idleness, stop signals,
// losing the server, the message box and starting without a display.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gtk_display_backend.h"
#include "process.h"
#include "shared/mound.h"
#include "ui/version_icon.h"
#include "wait.h"

namespace display_test {
namespace {

using display_probe::Image;
using display_probe::Process;
using display_probe::Rect;
using display_probe::WaitUntil;
using display_probe::WindowInfo;
using display_probe::XClient;

// Announces a work area the way a window manager with a panel does, so GTK believes it.
void AnnounceWorkArea(XClient& client, int top, int height) {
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
  const long area[4] = {0, top, kScreenWidth, height};
  XChangeProperty(display, root, workArea, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(area), 4);
  client.Sync();
}

// The X window of the pad is only as big as the box the mound covers.
constexpr mound::Box kMoundBox = mound::Extent();

class GlimmerfallOnX : public ProgramOnDisplay {
 protected:
  GtkBackend& Gtk() { return static_cast<GtkBackend&>(Backend()); }
};

// The launch pad on a bare X server (work area = screen), above a 40-pixel panel at the
// bottom, and with that panel at the top: the pad sits on the work area's bottom edge.
struct WorkAreaCase {
  const char* name;
  int top, height;
};

class LaunchPadPlacement : public GlimmerfallOnX,
                           public ::testing::WithParamInterface<WorkAreaCase> {};

TEST_P(LaunchPadPlacement, IsAtTheBottomCentreOfTheWorkAreaWithTheLayerAboveIt) {
  const int workAreaHeight = GetParam().height;
  if (workAreaHeight != kScreenHeight) AnnounceWorkArea(X(), GetParam().top, workAreaHeight);
  ASSERT_NO_FATAL_FAILURE(StartProgram());

  // The X window covers the mound's box in the pad's rectangle, and nothing more, and GTK
  // sets the input shape itself (X takes the bounding one where none is set).
  const WindowInfo pad = Pad();
  const int padTop = GetParam().top + workAreaHeight - kPadHeight;
  EXPECT_EQ(Bounds(pad), (Rect{kPadLeft + kMoundBox.left, padTop + kMoundBox.top,
                               kPadLeft + kMoundBox.right, padTop + kMoundBox.bottom}));
  const std::vector<Rect> shape = mound::RectanglesInTheirBox<Rect>();
  EXPECT_EQ(X().Shape(pad.id, display_probe::ShapeKind::kBounding), shape);
  EXPECT_EQ(X().Shape(pad.id, display_probe::ShapeKind::kInput), shape);
  // Nothing else of the program is on screen.
  ASSERT_EQ(MappedProgramWindows().size(), 1u);
  EXPECT_TRUE(WaitUntil([&] { return PadShowsTheMound(); }, 10s));

  // The rocket layer reaches down to the work area's bottom edge: the rocket shows above
  // the press.
  const int launchX = PadOrigin().x + 150;
  PressMound(1);
  std::optional<Frame> rocket;
  ASSERT_TRUE(WaitUntil(
      [&] { return (rocket = StableFrame(kLayerName)) && !rocket->shape.empty(); }, 10s));
  for (const Rect& r : rocket->shape) {
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.bottom, GetParam().top + workAreaHeight);
    EXPECT_GE(r.left, launchX - 3);
    EXPECT_LE(r.right, launchX + 4);
  }
}

INSTANTIATE_TEST_SUITE_P(WorkAreas, LaunchPadPlacement,
                         ::testing::Values(WorkAreaCase{"WholeScreen", 0, 1080},
                                           WorkAreaCase{"PanelAtTheBottom", 0, 1040},
                                           WorkAreaCase{"PanelAtTheTop", 40, 1040}),
                         [](const auto& info) { return std::string(info.param.name); });

// A panel that appears, grows or goes under a running show: the pad follows the work
// area to where a start would put it.
TEST_F(GlimmerfallOnX, ThePadFollowsTheWorkAreaAsPanelsComeAndGo) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  for (const int height : {1040, 1000, 1080}) {
    AnnounceWorkArea(X(), 0, height);
    std::vector<Rect> wanted = mound::Rectangles<Rect>();
    for (Rect& r : wanted) {
      r = {kPadLeft + r.left, height - kPadHeight + r.top, kPadLeft + r.right,
           height - kPadHeight + r.bottom};
    }
    std::optional<Frame> pad;
    EXPECT_TRUE(WaitUntil([&] { return (pad = StableFrame(kPadName)) && pad->shape == wanted; },
                          10s))
        << "not above a work area " << height << " pixels high";
  }
}

// Bursts in flight may share an X window, shaped by all their sparks: a person still sees
// each burst's sparks in that burst's colour, the desktop between them, and presses there
// reach the desktop. When the show is over the screen is as before, and nothing the program
// made meanwhile is on screen.
TEST_F(GlimmerfallOnX, TwoBurstsShowTheirSparksInTheirColoursAndPassPressesBetween) {
  ASSERT_NO_FATAL_FAILURE(StartProgramAndSettle());
  const Image before = X().GrabScreen();
  std::set<unsigned long> windowsBefore;
  for (const WindowInfo& window : X().TopLevels()) windowsBefore.insert(window.id);

  // Launched 240 pixels apart, the two bursts start as two clusters of sparks, one each side
  // of the middle.
  const Point pad = PadOrigin();
  const int middle = pad.x + 150;
  PressMound(1, 30);
  PressMound(1, 270);
  std::optional<Frame> both;
  std::map<std::uint32_t, int> leftColours, rightColours;
  ASSERT_TRUE(WaitUntil(
      [&] {
        both = StableFrame(kBurstName);
        if (!both || both->shape.empty() || X().MappedNamed(kLayerName)) return false;
        const bool split = std::all_of(both->shape.begin(), both->shape.end(), [&](const Rect& r) {
          return r.right <= middle - 8 || r.left >= middle + 8;
        });
        if (!split) return false;
        Frame side = *both;
        std::erase_if(side.shape, [&](const Rect& r) { return r.left >= middle; });
        leftColours = ColoursInside(side);
        side.shape = both->shape;
        std::erase_if(side.shape, [&](const Rect& r) { return r.right <= middle; });
        rightColours = ColoursInside(side);
        return !leftColours.empty() && !rightColours.empty();
      },
      30s, 20ms))
      << "never saw both bursts on screen, apart";
  EXPECT_EQ(leftColours.size(), 1u) << ::testing::PrintToString(leftColours);
  EXPECT_EQ(rightColours.size(), 1u) << ::testing::PrintToString(rightColours);
  EXPECT_FALSE(leftColours.contains(kWitnessColour));
  EXPECT_FALSE(rightColours.contains(kWitnessColour));

  // Between the clusters, at the height of their middle, the desktop takes the press.
  int top = both->shape.front().top, bottom = both->shape.front().bottom;
  for (const Rect& r : both->shape) {
    top = std::min(top, r.top);
    bottom = std::max(bottom, r.bottom);
  }
  const int y = (top + bottom) / 2;
  EXPECT_FALSE(Inside(both->shape, middle, y));
  EXPECT_EQ(both->image.At(middle - both->imageLeft, y - both->imageTop), kWitnessColour);
  X().Click(middle, y, 1);
  ASSERT_TRUE(WaitUntil([&] { return Witness().Presses().size() == 1; }, 10s))
      << "the press between the bursts did not reach the window below";
  EXPECT_EQ(Witness().Presses()[0].x, middle);
  EXPECT_EQ(Witness().Presses()[0].y, y);

  ASSERT_TRUE(WaitUntil([&] { return X().Named(kBurstName).empty(); }, 60s))
      << "the bursts' window is still there";
  const std::string left = ScreenDifferenceAfterWaiting(X(), before, 15s);
  EXPECT_TRUE(left.empty()) << "the screen differs from before the launches: " << left;
  // Windows made since are the rocket layer and the backend's nameless spare X windows,
  // none of them on screen.
  for (const WindowInfo& window : X().TopLevels()) {
    if (windowsBefore.contains(window.id)) continue;
    EXPECT_TRUE(window.name == kLayerName || window.name.empty())
        << window.name << " is left behind";
    EXPECT_FALSE(window.mapped) << window.name << " is still on screen";
  }
}

TEST_F(GlimmerfallOnX, AWindowShownAgainGoesAboveTheOthers) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  PressMound(1);
  std::optional<WindowInfo> burst;
  ASSERT_TRUE(WaitUntil(
      [&] {
        burst = X().MappedNamed(kBurstName);
        return burst && !X().MappedNamed(kLayerName);
      },
      10s));
  // The rocket layer, older than the burst window, is shown again for a second rocket.
  // (A falling spark over the mound would take the press.)
  const Point pad = PadOrigin();
  ASSERT_TRUE(WaitUntil(
      [&] {
        const auto frame = StableFrame(kBurstName);
        return frame && !Inside(frame->shape, pad.x + 60, pad.y + 9);
      },
      10s));
  PressMound(1, 60);
  ASSERT_TRUE(WaitUntil([&] { return X().MappedNamed(kLayerName).has_value(); }, 10s));
  const std::vector<WindowInfo> stack = X().TopLevels();
  auto place = [&](unsigned long id) {
    return std::find_if(stack.begin(), stack.end(),
                        [&](const WindowInfo& window) { return window.id == id; }) -
           stack.begin();
  };
  // Above the burst's X window, or in it: a shared window is named after its top window.
  EXPECT_GE(place(X().MappedNamed(kLayerName)->id), place(burst->id));
  EXPECT_GT(place(Pad().id), place(Witness().Id()));
}

// Without a window manager the box has no frame: its window is its client area.
TEST_F(GlimmerfallOnX, TheVersionBoxShowsItsIconAndSeparatorAtTheirPlaces) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const toolkit::Icon icon = ui::VersionIcon();
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE("opening " + std::to_string(opening + 1));
    ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(Command::kVersionBox));
    ASSERT_TRUE(WaitUntil([&] { return VersionBox().has_value(); }, 10s));
    const WindowInfo box = VersionBox().value();
    // 3945 x 1125 twips, centred on the screen.
    EXPECT_EQ(Bounds(box), (Rect{828, 502, 828 + 263, 502 + 75}));

    // The icon at (180, 210) twips, the white line at 870 and the dark one below it.
    EXPECT_TRUE(WaitUntil(
        [&] {
          const Image shot = X().Grab(box.x, box.y, box.width, box.height);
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
    X().PressKey("Return");
    ASSERT_TRUE(WaitUntil([&] { return !VersionBox(); }, 10s));
  }
}

TEST_F(GlimmerfallOnX, TheVersionBoxClosesFromItsCloseBox) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(Command::kVersionBox));
  ASSERT_TRUE(WaitUntil([&] { return VersionBox().has_value(); }, 10s));
  X().RequestClose(VersionBox().value().id);
  ASSERT_TRUE(WaitUntil([&] { return !VersionBox(); }, 10s));
  // The menu's wait has ended: the pad launches again.
  PressMound(1);
  EXPECT_TRUE(WaitUntil([&] { return !X().Named(kBurstName).empty(); }, 10s));
  EXPECT_TRUE(Program().Running());
}

// Once it has settled, an idle program is not woken at all over a few seconds: no timer
// polls, before the first launch or after the last firework.
TEST_F(GlimmerfallOnX, AnIdleProgramIsNeverWoken) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  auto quietFor = [&](std::chrono::milliseconds span) { return Program().SleepsThrough(span); };
  ASSERT_TRUE(WaitUntil([&] { return quietFor(500ms); }, 10s));
  EXPECT_TRUE(quietFor(3s)) << "woken while waiting for the first press";

  PressMound(1);
  ASSERT_TRUE(WaitUntil([&] { return !X().Named(kBurstName).empty(); }, 10s));
  ASSERT_TRUE(WaitUntil([&] { return X().Named(kBurstName).empty(); }, 60s));
  ASSERT_TRUE(WaitUntil([&] { return quietFor(500ms); }, 10s));
  EXPECT_TRUE(quietFor(3s)) << "woken after the last firework";
}

// GTK has a theme of the program's own until the pad is on screen; the menu is still in the
// desktop's theme, or in the one the user names with GTK_THEME.
struct ThemeCase {
  const char* name;
  std::string variable;  // as Process takes it
  bool dark;
};

void PrintTo(const ThemeCase& c, std::ostream* out) { *out << c.name; }

class MenuTheme : public GlimmerfallOnX, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(MenuTheme, IsTheDesktopsOrTheUsers) {
  Gtk().ChangeEnvironment({GetParam().variable});
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const auto menu = OpenMenu();
  ASSERT_TRUE(menu) << "no popup menu";
  // Grabbed once painted: its items drawn, and the picture holding still.
  Image image;
  std::vector<std::uint32_t> last;
  ASSERT_TRUE(WaitUntil(
      [&] {
        image = X().Grab(menu->x, menu->y, menu->width, menu->height);
        const bool steady = image.pixels == last;
        last = image.pixels;
        return steady && std::set<std::uint32_t>(last.begin(), last.end()).size() > 1;
      },
      5s))
      << "the menu is never painted";
  std::map<std::uint32_t, int> counts;
  for (const std::uint32_t pixel : image.pixels) ++counts[pixel];
  const std::uint32_t background =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      })->first;
  const int brightness = (background >> 16 & 0xFF) + (background >> 8 & 0xFF) + (background & 0xFF);
  EXPECT_EQ(brightness < 3 * 0x80, GetParam().dark)
      << "the menu's background is " << std::hex << background;
}

INSTANTIATE_TEST_SUITE_P(Themes, MenuTheme,
                         ::testing::Values(ThemeCase{"Desktops", "GTK_THEME", false},
                                           ThemeCase{"UsersDark", "GTK_THEME=Adwaita:dark", true}),
                         [](const auto& info) { return std::string(info.param.name); });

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
  ASSERT_TRUE(WaitUntil([&] { return !X().Named(kBurstName).empty(); }, 10s));
  if (GetParam().versionBoxOpen) {
    ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(Command::kVersionBox));
    ASSERT_TRUE(WaitUntil([&] { return VersionBox().has_value(); }, 10s));
  }
  Program().Signal(GetParam().signal);
  EXPECT_EQ(Program().Wait(10s), 0) << Program().Output();
  EXPECT_TRUE(MappedProgramWindows().empty());
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal,
                         ::testing::Values(StopCase{SIGTERM, false}, StopCase{SIGINT, false},
                                           StopCase{SIGHUP, false}, StopCase{SIGTERM, true},
                                           StopCase{SIGHUP, true}),
                         [](const auto& info) {
                           return std::string(sigabbrev_np(info.param.signal)) +
                                  (info.param.versionBoxOpen ? "InVersionBox" : "InFlight");
                         });

TEST_F(GlimmerfallOnX, LosingTheXServerEndsWithOneLineAndStatusOne) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  PressMound(1);
  ASSERT_TRUE(WaitUntil([&] { return X().MappedNamed(kLayerName).has_value(); }, 10s));
  DropWitness();
  Gtk().Disconnect();
  Gtk().Server().Stop();
  EXPECT_EQ(Program().Wait(10s), 1);
  EXPECT_EQ(Program().Output(), "glimmerfall: lost the connection to the X display\n");
}

// Windows that show only their colour may share an X window; each is still seen, and takes
// presses, at its own stacking place: a window shown later above those before it, one with
// a picture between them, a press beside every shape on the desktop. Hidden, they leave
// the screen as it was.
TEST_F(GlimmerfallOnX, OverlappingWindowsShowAndTakePressesInTheOrderTheyWereShown) {
  const Image before = X().GrabScreen();
  Process driver({STACKING_DRIVER_PATH}, {"DISPLAY=" + Gtk().Server().Name(), "WAYLAND_DISPLAY",
                                          "GDK_SCALE", "NO_AT_BRIDGE=1"});
  const auto printed = [&](const std::string& line) {
    return driver.Output().find(line + "\n") != std::string::npos;
  };
  ASSERT_TRUE(WaitUntil([&] { return printed("ready"); }, 20s)) << driver.Output();

  constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kLime = 0x00FF00, kYellow = 0xFFFF00;
  // A point on screen, the colour seen there, and the press it gives: the window and its
  // client point, or empty for the desktop.
  struct Sample {
    int x, y;
    std::uint32_t colour;
    std::string press;
  };
  std::vector<std::string> presses;
  std::vector<std::pair<int, int>> desktopPresses;
  const auto check = [&](const std::vector<Sample>& samples) {
    Image screen;
    const auto shows = [&] {
      screen = X().GrabScreen();
      return std::all_of(samples.begin(), samples.end(), [&](const Sample& sample) {
        return screen.At(sample.x, sample.y) == sample.colour;
      });
    };
    EXPECT_TRUE(WaitUntil(shows, 10s));
    for (const Sample& sample : samples) {
      EXPECT_EQ(screen.At(sample.x, sample.y), sample.colour)
          << "at " << sample.x << "," << sample.y;
      X().Click(sample.x, sample.y, 1);
      if (sample.press.empty()) {
        desktopPresses.emplace_back(sample.x, sample.y);
      } else {
        presses.push_back(sample.press + "\n");
      }
    }
    std::string expected;
    for (const std::string& press : presses) expected += press;
    const auto reported = [&] {
      std::string lines;
      std::istringstream output(driver.Output());
      for (std::string line; std::getline(output, line);) {
        if (line != "ready" && line.rfind("step", 0) != 0) lines += line + "\n";
      }
      return lines;
    };
    EXPECT_TRUE(WaitUntil([&] { return reported() == expected; }, 10s)) << reported();
    EXPECT_TRUE(WaitUntil([&] { return Witness().Presses().size() == desktopPresses.size(); },
                          10s));
    const auto witnessed = Witness().Presses();
    for (std::size_t i = 0; i < std::min(witnessed.size(), desktopPresses.size()); ++i) {
      EXPECT_EQ(std::make_pair(witnessed[i].x, witnessed[i].y), desktopPresses[i]);
    }
  };

  {
    SCOPED_TRACE("all four shown");
    check({{150, 150, kRed, "lower 1 50 50"},
           {450, 120, kRed, "lower 1 350 20"},
           {350, 120, kWitnessColour, ""},
           {220, 220, kBlue, "picture 1 20 20"},
           {320, 230, kBlue, "picture 1 120 30"},
           {275, 275, kLime, "upper 1 25 25"},
           {275, 520, kLime, "upper 1 25 270"},
           {430, 430, kYellow, "topmost 1 10 10"},
           {470, 470, kYellow, "topmost 1 50 50"},
           {460, 300, kWitnessColour, ""}});
  }
  driver.Signal(SIGUSR1);
  ASSERT_TRUE(WaitUntil([&] { return printed("step 1"); }, 10s));
  {
    SCOPED_TRACE("upper hidden");
    check({{275, 275, kBlue, "picture 1 75 75"},
           {430, 430, kYellow, "topmost 1 10 10"},
           {400, 400, kWitnessColour, ""},
           {275, 520, kWitnessColour, ""}});
  }
  driver.Signal(SIGUSR1);
  ASSERT_TRUE(WaitUntil([&] { return printed("step 2"); }, 10s));
  {
    SCOPED_TRACE("upper shown again, above the others");
    check({{430, 430, kLime, "upper 1 180 180"},
           {470, 470, kYellow, "topmost 1 50 50"},
           {275, 275, kLime, "upper 1 25 25"}});
  }
  driver.Signal(SIGUSR1);
  ASSERT_TRUE(WaitUntil([&] { return printed("step 3"); }, 10s));
  EXPECT_TRUE(MappedProgramWindows().empty());
  const std::string left = ScreenDifferenceAfterWaiting(X(), before, 10s);
  EXPECT_TRUE(left.empty()) << left;
}

// The message box the region kit reports its failures in, shown by the backend alone.
TEST_F(GlimmerfallOnX, TheMessageBoxShowsItsTextAndReturnsOnEnter) {
  Process driver({MESSAGE_BOX_DRIVER_PATH}, {"DISPLAY=" + Gtk().Server().Name(),
                                             "WAYLAND_DISPLAY", "GDK_SCALE", "NO_AT_BRIDGE=1"});
  std::optional<WindowInfo> box;
  ASSERT_TRUE(
      WaitUntil([&] { return (box = X().MappedNamed("Glimmerfall")).has_value(); }, 20s))
      << driver.Output();
  EXPECT_NEAR(box->x + box->width / 2, kScreenWidth / 2, 1);
  EXPECT_NEAR(box->y + box->height / 2, kScreenHeight / 2, 1);
  ASSERT_TRUE(WaitUntil(
      [&] {
        const Image shot = X().Grab(box->x, box->y, box->width, box->height);
        return std::set<std::uint32_t>(shot.pixels.begin(), shot.pixels.end()).size() > 4;
      },
      5s));
  EXPECT_FALSE(driver.Wait(200ms));
  X().PressKey("Return");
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
}  // namespace display_test
