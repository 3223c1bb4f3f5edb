// Presses reach the topmost window whose region holds the pixel, as on a real desktop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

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
  gdi::HWND first = MakeWindow(&listener, {0, 0, 10, 10});
  Shape(first, {{0, 0, 5, 5}});
  EXPECT_EQ(gdi::CountLiveObjects().regions, 1);
  desktop.DestroyWindow(first);
  EXPECT_EQ(gdi::CountLiveObjects().regions, 0);
  EXPECT_FALSE(desktop.Window(first).has_value());
  // A handle kept after its window went names nothing, not even a newer window.
  gdi::HRGN region = gdi::CreateRectRgn(0, 0, 2, 2);
  EXPECT_EQ(gdi::SetWindowRgn(first, region, true), 0);
  EXPECT_TRUE(gdi::DeleteObject(region));

  gdi::HWND second = desktop.CreateWindow(&listener);
  EXPECT_GT(static_cast<std::intptr_t>(first), 0);
  EXPECT_NE(second, first);
}

// However the look-ups run (again, in handle order, backwards, and after windows found a
// moment before have gone), a handle names its own window or nothing.
TEST_F(DesktopTest, EachHandleNamesItsOwnWindowHoweverTheLookUpsRun) {
  RecordingListener listener;
  std::vector<gdi::HWND> windows;
  for (int i = 0; i < 6; ++i) windows.push_back(MakeWindow(&listener, {i, 0, 1, 1}));
  const auto left = [&](int i) {
    const auto info = desktop.Window(windows[i]);
    return info ? info->bounds.x : -1;
  };
  for (int i : {0, 0, 1, 2, 5, 4, 3, 3, 0, 2}) EXPECT_EQ(left(i), i);
  desktop.DestroyWindow(windows[2]);
  desktop.DestroyWindow(windows[3]);
  for (int i : {2, 3, 4, 1, 2, 5, 0, 3, 4}) EXPECT_EQ(left(i), i == 2 || i == 3 ? -1 : i) << i;
  // A change told through a gone window's handle reaches no other window.
  desktop.SetBounds(windows[2], 50, 0, 1, 1);
  desktop.SetBounds(windows[3], 60, 0, 1, 1);
  for (int i : {0, 1, 4, 5}) EXPECT_EQ(left(i), i);
}

// Each desktop has its own objects: the gdi calls act on the current one (the newest, or
// the one made current), and what one desktop made, counts or is told to fail is nothing
// to the other.
TEST_F(DesktopTest, TwoDesktopsDoNotSeeEachOthersObjects) {
  RecordingListener listener;
  const gdi::HWND window = MakeWindow(&listener, {0, 0, 10, 10});
  Shape(window, {{0, 0, 5, 5}});
  const gdi::HRGN region = gdi::CreateRectRgn(0, 0, 3, 3);
  const gdi::HDC surface = gdi::CreateSurface(2, 2);
  desktop.Gdi().FailRegionCreations(1);
  {
    HeadlessDesktop other;
    EXPECT_EQ(gdi::CountLiveObjects().regions, 0);
    EXPECT_EQ(gdi::CountLiveObjects().surfaces, 0);
    gdi::RECT box{};
    EXPECT_EQ(gdi::GetRgnBox(region, &box), gdi::ERROR);
    EXPECT_FALSE(gdi::DeleteObject(region));
    EXPECT_EQ(gdi::SurfacePixels(surface, nullptr, nullptr), nullptr);
    // Its first window has the same handle as ours, but not our window's region.
    const gdi::HWND twin = other.CreateWindow(&listener);
    ASSERT_EQ(twin, window);
    EXPECT_FALSE(other.Window(twin)->region.has_value());
    // Our armed failure does not reach it.
    const gdi::HRGN own = gdi::CreateRectRgn(0, 0, 1, 1);
    ASSERT_NE(own, gdi::kNoRegion);
    ASSERT_NE(gdi::SetWindowRgn(twin, own, true), 0);
    EXPECT_EQ(gdi::CountLiveObjects().regions, 1);

    desktop.Gdi().MakeCurrent();
    EXPECT_EQ(gdi::CountLiveObjects().regions, 2);  // ours: the window's and the caller's
    EXPECT_EQ(gdi::GetRgnBox(region, &box), gdi::SIMPLEREGION);
    EXPECT_EQ(desktop.Window(window)->region->size(), 1u);
    EXPECT_EQ((*desktop.Window(window)->region)[0].right, 5);
    other.Gdi().MakeCurrent();
  }
  // The other desktop has gone with its objects; ours is current again, as it was left.
  EXPECT_EQ(gdi::CreateRectRgn(0, 0, 1, 1), gdi::kNoRegion) << "the armed failure was lost";
  EXPECT_EQ(gdi::CountLiveObjects().regions, 2);
  EXPECT_EQ(gdi::CountLiveObjects().surfaces, 1);
  EXPECT_TRUE(gdi::DeleteObject(region));
  gdi::DeleteSurface(surface);
}

// The program's answer to whatever enters it: its window shaped anew, by gdi calls alone,
// which must act on the objects of the desktop that entered it.
class Reshaper : public platform::WindowListener, public platform::ScreenListener {
 public:
  explicit Reshaper(HeadlessDesktop& desktop) : desktop_(desktop) {
    window = desktop.CreateWindow(this);
    desktop.SetBounds(window, 0, 0, 40, 40);
    desktop.SetVisible(window, true);
    desktop.SetScreenListener(this);
  }
  void OnMousePress(int, int, int) override { Reshape(); }
  void OnCloseRequest() override { Reshape(); }
  void OnScreenChanged() override { Reshape(); }
  void Reshape() {
    ++entries;
    const gdi::HRGN shape = gdi::CreateRectRgn(0, 0, 10 + entries, 10);
    if (gdi::SetWindowRgn(window, shape, true) == 0) {
      gdi::DeleteObject(shape);
      ++failures;
    }
  }
  // The right edge of the window's region as its desktop holds it.
  int ShapeRight() const {
    const auto info = desktop_.Window(window);
    return info && info->region && !info->region->empty() ? info->region->front().right : 0;
  }

  gdi::HWND window{};
  int entries = 0;
  int failures = 0;

 private:
  HeadlessDesktop& desktop_;
};

// Two desktops driven in turn, each entered while the other was the last made current:
// timers, presses, close requests and screen changes each make the entered one current.
TEST(TwoDesktopsTest, EveryEntryIntoTheProgramActsOnTheEnteredDesktopsObjects) {
  HeadlessDesktop first;
  Reshaper firstProgram(first);
  HeadlessDesktop second;
  Reshaper secondProgram(second);
  struct Entry {
    const char* what;
    std::function<void(HeadlessDesktop&, Reshaper&)> enter;
  };
  const Entry entries[] = {
      {"a timer",
       [](HeadlessDesktop& desktop, Reshaper& program) {
         const int timer = desktop.StartTimer(10, [&program] { program.Reshape(); });
         desktop.RunUntil(desktop.NowMs() + 10);
         desktop.StopTimer(timer);
       }},
      {"a press",
       [](HeadlessDesktop& desktop, Reshaper&) {
         desktop.PostPress(5, 5, platform::kLeftButton);
         desktop.ProcessPendingEvents();
       }},
      {"a close request",
       [](HeadlessDesktop& desktop, Reshaper& program) {
         desktop.PostCloseRequest(program.window);
         desktop.ProcessPendingEvents();
       }},
      {"a screen change",
       [](HeadlessDesktop& desktop, Reshaper&) {
         desktop.ChangeScreen(1280, 720, 680, {});
         desktop.ProcessPendingEvents();
       }},
  };
  for (const Entry& entry : entries) {
    for (auto [desktop, program, other] : {std::tuple{&first, &firstProgram, &second},
                                           std::tuple{&second, &secondProgram, &first}}) {
      SCOPED_TRACE(std::string(entry.what) +
                   (desktop == &first ? " on the first" : " on the second"));
      other->Gdi().MakeCurrent();
      const int before = program->entries;
      entry.enter(*desktop, *program);
      EXPECT_EQ(program->entries, before + 1);
      EXPECT_EQ(program->failures, 0) << "a gdi call went to the other desktop";
      EXPECT_EQ(program->ShapeRight(), 10 + program->entries);
    }
  }
  EXPECT_EQ(first.Gdi().LiveObjects().regions, 1);
  EXPECT_EQ(second.Gdi().LiveObjects().regions, 1);
}

TEST(ScreenTest, MetricsFollowTheSettings) {
  HeadlessDesktop desktop({.screenWidth = 800, .screenHeight = 600, .workAreaHeight = 560,
                           .workAreaTop = 30, .twipsPerPixel = 12, .clockStartSeconds = 100});
  platform::ScreenMetrics screen = desktop.Screen();
  EXPECT_EQ(screen.width, 800);
  EXPECT_EQ(screen.height, 600);
  EXPECT_EQ(screen.twipsPerPixelX, 12);
  EXPECT_EQ(screen.twipsPerPixelY, 12);
  EXPECT_EQ(screen.cyFullScreen + screen.cyCaption, 560);
  EXPECT_EQ(screen.cyCaption, platform::kCaptionHeight);
  EXPECT_EQ(screen.workAreaHeight, 560);
  EXPECT_EQ(screen.workAreaTop, 30);

  platform::ScreenMetrics standard = HeadlessDesktop().Screen();
  EXPECT_EQ(standard.width, 1920);
  EXPECT_EQ(standard.height, 1080);
  EXPECT_EQ(standard.cyFullScreen + standard.cyCaption, 1040);
  EXPECT_EQ(standard.workAreaTop, 0);
}

TEST(ScreenTest, ImpossibleSettingsAreRefused) {
  EXPECT_THROW(HeadlessDesktop({.screenWidth = 0}), std::invalid_argument);
  EXPECT_THROW(HeadlessDesktop({.screenHeight = 1000, .workAreaHeight = 1040}),
               std::invalid_argument);
  EXPECT_THROW(HeadlessDesktop({.workAreaHeight = 1050, .workAreaTop = 31}), std::invalid_argument);
  EXPECT_THROW(HeadlessDesktop({.workAreaTop = -1}), std::invalid_argument);
}

}  // namespace
}  // namespace headless::testing
