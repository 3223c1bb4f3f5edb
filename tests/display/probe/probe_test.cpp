// The probe reads back what X really holds: a shaped window of the test's own shows the
// witness through its hole and lets presses through to it.
// GoogleTest first: Xlib's macros (None, Bool, ...) would break its templates.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <chrono>

#include "process.h"
#include "wait.h"
#include "witness_window.h"
#include "x_client.h"
#include "xvfb.h"

namespace display_probe {
namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kWitnessColour = 0x00FF00FF;
constexpr std::uint32_t kWindowColour = 0x00102030;

// A 40 x 20 window at (100, 50), named and shaped as two bands with a hole between them.
unsigned long MapShapedWindow(XClient& client) {
  ::Display* display = client.Raw();
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = kWindowColour;
  const Window window =
      XCreateWindow(display, DefaultRootWindow(display), 100, 50, 40, 20, 0, CopyFromParent,
                    InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XStoreName(display, window, "shaped");
  XRectangle bands[] = {{0, 0, 40, 5}, {10, 15, 20, 5}};
  XShapeCombineRectangles(display, window, ShapeBounding, 0, 0, bands, 2, ShapeSet, YXBanded);
  XShapeCombineRectangles(display, window, ShapeInput, 0, 0, bands, 2, ShapeSet, YXBanded);
  XMapRaised(display, window);
  client.Sync();
  return window;
}

TEST(DisplayProbe, ReadsWindowsShapesPixelsAndPassesPressesThroughHoles) {
  Xvfb server;
  XClient client(server.Name());
  EXPECT_EQ(client.ScreenWidth(), 1920);
  EXPECT_EQ(client.ScreenHeight(), 1080);

  WitnessWindow witness(client, 90, 40, 60, 40, kWitnessColour);
  const unsigned long shaped = MapShapedWindow(client);

  const auto found = client.MappedNamed("shaped");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->id, shaped);
  EXPECT_EQ((Rect{found->x, found->y, found->x + found->width, found->y + found->height}),
            (Rect{100, 50, 140, 70}));
  EXPECT_TRUE(found->overrideRedirect);
  const std::vector<Rect> bands{{0, 0, 40, 5}, {10, 15, 30, 20}};
  EXPECT_EQ(client.Shape(shaped, ShapeKind::kBounding), bands);
  EXPECT_EQ(client.Shape(shaped, ShapeKind::kInput), bands);
  EXPECT_EQ(client.Shape(witness.Id()), (std::vector<Rect>{{0, 0, 60, 40}}));
  EXPECT_TRUE(client.Shape(0x7fffff).empty());

  const Image shot = client.Grab(100, 50, 40, 20);
  ASSERT_EQ(shot.width, 40);
  EXPECT_EQ(shot.At(0, 0), kWindowColour);
  EXPECT_EQ(shot.At(15, 17), kWindowColour);
  EXPECT_EQ(shot.At(5, 10), kWitnessColour);             // the hole
  EXPECT_EQ(shot.At(5, 17), kWitnessColour);             // beside the lower band
  EXPECT_EQ(client.Grab(1910, 1070, 50, 50).width, 10);  // cut to the screen

  client.Click(105, 60, 3);  // in the hole
  client.Click(105, 51, 1);  // on the upper band: the shaped window takes it
  ASSERT_TRUE(WaitUntil([&] { return !witness.Presses().empty(); }, 10s));
  const auto presses = witness.Presses();
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].x, 15);
  EXPECT_EQ(presses[0].y, 20);
  EXPECT_EQ(presses[0].button, 3);
}

TEST(DisplayProbe, ProcessesGetTheirEnvironmentAndReportStatusAndOutput) {
  setenv("PROBE_REMOVED", "gone", 1);
  Process shell({"sh", "-c", "echo \"$PROBE_SET/${PROBE_REMOVED:-unset}\"; echo oops >&2; exit 7"},
                {"PROBE_SET=here", "PROBE_REMOVED"});
  EXPECT_EQ(shell.Wait(10s), 7);
  EXPECT_EQ(shell.Output(), "here/unset\noops\n");

  Process sleeper({"sleep", "30"}, {});
  EXPECT_FALSE(sleeper.Wait(50ms));
  EXPECT_TRUE(sleeper.Running());
  sleeper.Signal(SIGTERM);
  EXPECT_EQ(sleeper.Wait(10s), 128 + SIGTERM);

  Process missing({"/nonexistent/program"}, {});
  EXPECT_EQ(missing.Wait(10s), 127);
}

TEST(DisplayProbe, StoppingTheServerCutsItsClientsOff) {
  Xvfb server;
  const std::string name = server.Name();
  Process watcher({"sh", "-c", "xprop -display \"$1\" -root -spy >/dev/null", "sh", name}, {});
  EXPECT_FALSE(watcher.Wait(300ms));
  server.Stop();
  EXPECT_TRUE(watcher.Wait(10s));
}

// Runs sharing a machine are given display ranges of their own: a number in use is passed.
TEST(DisplayProbe, TakesTheFirstFreeDisplayOfTheGivenRange) {
  Xvfb taken;
  const int first = std::stoi(taken.Name().substr(1));
  const std::string range = std::to_string(first) + "-" + std::to_string(first + 40);
  ASSERT_EQ(setenv("GLIMMERFALL_X_DISPLAYS", range.c_str(), 1), 0);
  Xvfb second;
  unsetenv("GLIMMERFALL_X_DISPLAYS");
  const int number = std::stoi(second.Name().substr(1));
  EXPECT_GT(number, first);
  EXPECT_LE(number, first + 40);
  EXPECT_NE(XClient(second.Name()).Raw(), nullptr);
}

}  // namespace
}  // namespace display_probe
