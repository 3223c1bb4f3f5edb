// Presses reach the topmost window whose region holds the pixel, as on a real desktop.
#include <gtest/gtest.h>

#include "desktop_fixture.h"

namespace headless::testing {
namespace {

class RoutingTest : public DesktopTest {
 protected:
  void SetUp() override {
    // `lower` is a plain rectangle; `upper` overlaps it, shaped as two squares.
    lower = MakeWindow(&lowerListener, {100, 100, 200, 200});
    upper = MakeWindow(&upperListener, {150, 150, 200, 200});
    Shape(upper, {{0, 0, 20, 20}, {100, 100, 120, 120}});
  }

  RecordingListener lowerListener, upperListener;
  gdi::HWND lower{}, upper{};
};

TEST_F(RoutingTest, PressesGoThroughRegionsToWhateverIsBelow) {
  struct Case {
    int x, y;
    RecordingListener* receiver;  // null: the desktop
    Press expected;
  };
  const Case cases[] = {
      {155, 160, &upperListener, {1, 5, 10}},     // inside the upper window's first square
      {269, 269, &upperListener, {1, 119, 119}},  // the last pixel of its second square
      {170, 170, &lowerListener, {1, 70, 70}},    // just outside the square: the lower window
      {120, 110, &lowerListener, {1, 20, 10}},    // the lower window alone
      {320, 320, nullptr, {}},                    // inside upper's bounds, outside its region
      {50, 50, nullptr, {}},                      // nothing there at all
  };
  int desktopPresses = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "press at " << c.x << "," << c.y);
    lowerListener.presses.clear();
    upperListener.presses.clear();
    desktop.PostPress(c.x, c.y, platform::kLeftButton);
    desktop.ProcessPendingEvents();
    if (c.receiver) {
      EXPECT_EQ(c.receiver->presses, std::vector<Press>{c.expected});
    } else {
      ++desktopPresses;
      EXPECT_TRUE(lowerListener.presses.empty());
      EXPECT_TRUE(upperListener.presses.empty());
    }
    EXPECT_EQ(desktop.DesktopPresses(), desktopPresses);
  }
}

TEST_F(RoutingTest, ButtonIsPassedOn) {
  desktop.PostPress(155, 155, platform::kRightButton);
  desktop.PostPress(155, 155, platform::kMiddleButton);
  desktop.ProcessPendingEvents();
  EXPECT_EQ(upperListener.presses,
            (std::vector<Press>{{platform::kRightButton, 5, 5}, {platform::kMiddleButton, 5, 5}}));
}

TEST_F(RoutingTest, HiddenAndDestroyedWindowsTakeNoPresses) {
  desktop.SetVisible(upper, false);
  desktop.PostPress(155, 155, platform::kLeftButton);
  desktop.ProcessPendingEvents();
  EXPECT_EQ(lowerListener.presses, (std::vector<Press>{{1, 55, 55}}));

  desktop.DestroyWindow(lower);
  desktop.PostPress(155, 155, platform::kLeftButton);
  desktop.ProcessPendingEvents();
  EXPECT_EQ(lowerListener.presses.size(), 1u);
  EXPECT_EQ(desktop.DesktopPresses(), 1);
}

TEST_F(RoutingTest, ShowingAHiddenWindowRaisesItAboveAllOthers) {
  desktop.SetVisible(lower, false);
  desktop.SetVisible(lower, true);
  auto windows = desktop.Windows();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0].hwnd, upper);
  EXPECT_EQ(windows[1].hwnd, lower);
  desktop.PostPress(155, 155, platform::kLeftButton);
  desktop.ProcessPendingEvents();
  EXPECT_EQ(lowerListener.presses, (std::vector<Press>{{1, 55, 55}}));

  // Showing a window that is already visible leaves the order alone.
  desktop.SetVisible(upper, true);
  EXPECT_EQ(desktop.Windows()[1].hwnd, lower);
}

TEST_F(RoutingTest, CloseRequestsReachTheirWindow) {
  desktop.PostCloseRequest(upper);
  desktop.ProcessPendingEvents();
  EXPECT_EQ(upperListener.closeRequests, 1);
  EXPECT_EQ(lowerListener.closeRequests, 0);
}

TEST_F(DesktopTest, WindowsAreListedAsTheyWereSet) {
  RecordingListener listener;
  gdi::HWND window = MakeWindow(&listener, {10, 20, 30, 40}, false);
  desktop.SetWindowName(window, "Form1");
  desktop.SetBackground(window, 0x0000FF);
  Shape(window, {{0, 0, 5, 5}});
  platform::Icon icon{1, 1, {0x123456}};
  desktop.SetIcon(window, icon);
  gdi::HWND plain = MakeWindow(&listener, {0, 0, 1, 1});

  auto windows = desktop.Windows();
  ASSERT_EQ(windows.size(), 2u);
  const WindowInfo& info = windows[0];
  EXPECT_EQ(info.hwnd, window);
  EXPECT_EQ(info.name, "Form1");
  EXPECT_EQ(info.kind, WindowKind::kToolWindow);
  EXPECT_EQ(info.bounds.x, 10);
  EXPECT_EQ(info.bounds.height, 40);
  EXPECT_FALSE(info.visible);
  EXPECT_EQ(info.background, 0x0000FFu);
  EXPECT_TRUE(info.hasIcon);
  ASSERT_TRUE(info.region.has_value());
  ASSERT_EQ(info.region->size(), 1u);
  EXPECT_EQ((*info.region)[0].right, 5);
  EXPECT_FALSE(windows[1].region.has_value());
  EXPECT_EQ(desktop.Window(plain)->hwnd, plain);
}

TEST_F(DesktopTest, DestroyingAWindowFreesItsRegionAndItsHandleIsNeverReused) {
  RecordingListener listener;
  int regionsBefore = gdi::CountLiveObjects().regions;
  gdi::HWND first = MakeWindow(&listener, {0, 0, 10, 10});
  Shape(first, {{0, 0, 5, 5}});
  EXPECT_EQ(gdi::CountLiveObjects().regions, regionsBefore + 1);
  desktop.DestroyWindow(first);
  EXPECT_EQ(gdi::CountLiveObjects().regions, regionsBefore);
  EXPECT_FALSE(desktop.Window(first).has_value());

  gdi::HWND second = desktop.CreateWindow(&listener);
  HeadlessDesktop other;
  gdi::HWND third = other.CreateWindow(&listener);
  EXPECT_GT(static_cast<std::intptr_t>(first), 0);
  EXPECT_NE(second, first);
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);
}

TEST_F(DesktopTest, ADestroyedDesktopFreesTheRegionsOfItsWindows) {
  int regionsBefore = gdi::CountLiveObjects().regions;
  {
    HeadlessDesktop other;
    RecordingListener listener;
    gdi::HWND window = other.CreateWindow(&listener);
    Shape(window, {{0, 0, 5, 5}});
  }
  EXPECT_EQ(gdi::CountLiveObjects().regions, regionsBefore);
}

TEST(ScreenTest, MetricsFollowTheSettings) {
  HeadlessDesktop desktop({.screenWidth = 800, .screenHeight = 600, .workAreaHeight = 560,
                           .twipsPerPixel = 12, .clockStartSeconds = 100});
  platform::ScreenMetrics screen = desktop.Screen();
  EXPECT_EQ(screen.width, 800);
  EXPECT_EQ(screen.height, 600);
  EXPECT_EQ(screen.twipsPerPixelX, 12);
  EXPECT_EQ(screen.twipsPerPixelY, 12);
  EXPECT_EQ(screen.cyFullScreen + screen.cyCaption, 560);
  EXPECT_EQ(screen.cyCaption, HeadlessDesktop::kCaptionHeight);
  EXPECT_EQ(screen.workAreaHeight, 560);

  platform::ScreenMetrics standard = HeadlessDesktop().Screen();
  EXPECT_EQ(standard.width, 1920);
  EXPECT_EQ(standard.height, 1080);
  EXPECT_EQ(standard.cyFullScreen + standard.cyCaption, 1040);
}

TEST(ScreenTest, ImpossibleSettingsAreRefused) {
  EXPECT_THROW(HeadlessDesktop({.screenWidth = 0}), std::invalid_argument);
  EXPECT_THROW(HeadlessDesktop({.screenHeight = 1000, .workAreaHeight = 1040}),
               std::invalid_argument);
}

}  // namespace
}  // namespace headless::testing
