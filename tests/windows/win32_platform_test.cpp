// The Windows backend on real windows: what the system reports, input reaching the
// listener, timers, stacking, painting from the back buffer and the modal dialog.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/gdi_win32.h"
#include "platform/win32/win32_platform.h"
#include "win_gdi_test_support.h"

namespace win_test {
namespace {

// The defaulted comparison lets a test compare a whole vector of presses at once, so a missing,
// extra, reordered or misplaced press fails the same check.
struct Press {
  int button, x, y;
  bool operator==(const Press&) const = default;
};

// Records what arrives and grants nothing: a close request is only counted, so a window still
// exists after WM_CLOSE unless the platform itself destroyed it.
class RecordingListener : public platform::WindowListener {
 public:
  void OnMousePress(int button, int x, int y) override { presses.push_back({button, x, y}); }
  void OnCloseRequest() override { ++closeRequests; }

  std::vector<Press> presses;
  int closeRequests = 0;
};

// Windows made through Window() are remembered in windows_ and destroyed in the destructor's body,
// which runs while platform_ and listener_ still exist. A test that passes a listener of its own
// must destroy that window itself, because the local listener is gone before this destructor runs.
class Win32PlatformTest : public ::testing::Test {
 protected:
  ~Win32PlatformTest() override {
    for (gdi::HWND window : windows_) platform_.DestroyWindow(window);
  }

  gdi::HWND Window(int x, int y, int width, int height) {
    return Window(x, y, width, height, listener_);
  }
  gdi::HWND Window(int x, int y, int width, int height, platform::WindowListener& listener) {
    // The handle is stored as soon as it exists, so the destructor also finds it when a later step
    // of the test fails.
    windows_.push_back(platform_.CreateWindow(&listener));
    platform_.SetBounds(windows_.back(), x, y, width, height);
    return windows_.back();
  }

  // Runs the event loop until the condition holds, for two seconds at most.
  bool RunUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The condition is tested before the deadline, so a condition that already holds returns true
    // without handling events, and one fulfilled during a slow callback still counts after the two
    // seconds are over.
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      platform_.ProcessPendingEvents();
      // The pause keeps the loop from spinning while it waits for timers that are milliseconds
      // away.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  // A window of one colour, shaped to one rectangle of it, shown.
  gdi::HWND ShownColourWindow(int x, int y, int width, int height,
                              platform::WindowListener& listener, gdi::COLORREF colour,
                              const gdi::RECT& shape) {
    const gdi::HWND window = Window(x, y, width, height, listener);
    platform_.SetBackground(window, colour);
    // The region is set before the window is shown, so this call is not a reshape on screen. The
    // new region is not deleted here, since a successful SetWindowRgn hands it to the window.
    EXPECT_NE(gdi::SetWindowRgn(window, gdi::CreateRectRgnIndirect(&shape), TRUE), 0);
    platform_.SetVisible(window, true);
    return window;
  }

  ::RECT NativeRect(gdi::HWND window) {
    ::RECT bounds{};
    ::GetWindowRect(platform_.ShownBy(window), &bounds);
    // These are screen coordinates of the native window that currently shows this one, which may
    // be a shared window and need not have the bounds given to Window().
    return bounds;
  }

  win32::Win32Platform platform_;
  RecordingListener listener_;

 private:
  std::vector<gdi::HWND> windows_;
};

// A picture of one colour with a rectangle of another.
gdi::HDC PictureWithPatch(int width, int height, gdi::COLORREF ground, const gdi::RECT& patch,
                          gdi::COLORREF colour) {
  // The caller owns the returned surface and must delete it, after detaching it from any window
  // that uses it as a back buffer.
  const gdi::HDC picture = gdi::CreateSurface(width, height);
  gdi::FillSurface(picture, ground);
  const gdi::LOGBRUSH fill{0, colour, 0};
  const gdi::HBRUSH brush = gdi::CreateBrushIndirect(&fill);
  const gdi::HRGN area = gdi::CreateRectRgnIndirect(&patch);
  gdi::FillRgn(picture, area, brush);
  // The fill has already written its pixels into the surface, so the region and the brush can go
  // before the picture is used.
  gdi::DeleteObject(area);
  gdi::DeleteObject(brush);
  return picture;
}

TEST_F(Win32PlatformTest, ReportsTheScreenOfAProgramThatIsNotDpiAware) {
  const platform::ScreenMetrics screen = platform_.Screen();
  EXPECT_GT(screen.width, 0);
  EXPECT_GT(screen.height, 0);
  // A program that is not DPI aware is told 96 pixels per inch, and an inch has 1440 twips: 1440 /
  // 96 = 15, which a float holds exactly.
  EXPECT_EQ(screen.twipsPerPixelX, 15.0f);
  EXPECT_EQ(screen.twipsPerPixelY, 15.0f);
  EXPECT_GT(screen.cyCaption, 0);
  EXPECT_GT(screen.cyFullScreen, 0);
  EXPECT_GT(screen.workAreaHeight, 0);
  // Equality is allowed because a desktop without a docked taskbar leaves the whole screen as work
  // area.
  EXPECT_LE(screen.workAreaHeight, screen.height);
}

TEST_F(Win32PlatformTest, PressesAndCloseRequestsReachTheListener) {
  // SendMessageW calls the window procedure directly, so the presses are recorded when it returns
  // and no event loop has to run. The third press is at x = 99, the last column of this 100 pixel
  // wide window.
  const ::HWND hwnd = gdi_win32::Native(Window(10, 10, 100, 50));
  ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
  ::SendMessageW(hwnd, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(30, 40));
  ::SendMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(99, 0));
  ::SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(3, 4));  // releases are not presses
  EXPECT_EQ(listener_.presses, (std::vector<Press>{{platform::kLeftButton, 3, 4},
                                                   {platform::kMiddleButton, 30, 40},
                                                   {platform::kRightButton, 99, 0}}));

  ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
  ::SendMessageW(hwnd, WM_ENDSESSION, TRUE, 0);
  // WM_CLOSE and a WM_ENDSESSION whose wParam is TRUE count as one request each.
  EXPECT_EQ(listener_.closeRequests, 2);
  EXPECT_TRUE(::IsWindow(hwnd)) << "a close request is the listener's to grant";
}

TEST_F(Win32PlatformTest, WindowsAreTaskbarLessPopupsThatAreNotTopmost) {
  const ::HWND hwnd = gdi_win32::Native(Window(0, 0, 10, 10));
  const auto style = ::GetWindowLongPtrW(hwnd, GWL_STYLE);
  const auto exStyle = ::GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  EXPECT_TRUE(style & WS_POPUP);
  // WS_VISIBLE must be absent too, because the window has been created and placed but not yet
  // shown.
  EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_VISIBLE));
  EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(exStyle & (WS_EX_TOPMOST | WS_EX_APPWINDOW));
}

// Both windows get a picture that is not reshaped on screen, so each is shown by its own native
// window. Windows of plain colour could share one, and then there would be no order between two
// native handles to compare.
TEST_F(Win32PlatformTest, AWindowShownAgainGoesOnTop) {
  const gdi::HDC picture = gdi::CreateSurface(40, 40);
  const gdi::HWND first = Window(50, 50, 40, 40);
  const gdi::HWND second = Window(50, 50, 40, 40);
  platform_.SetBackBuffer(first, picture);
  platform_.SetBackBuffer(second, picture);
  platform_.SetVisible(first, true);
  platform_.SetVisible(second, true);
  EXPECT_TRUE(IsAbove(gdi_win32::Native(second), gdi_win32::Native(first)));
  // Showing a window that is already visible would not test this; it has to be hidden first and
  // then shown again to move from below the second window to above it.
  platform_.SetVisible(first, false);
  platform_.SetVisible(first, true);
  EXPECT_TRUE(IsAbove(gdi_win32::Native(first), gdi_win32::Native(second)));
  EXPECT_TRUE(::IsWindowVisible(gdi_win32::Native(second)));
  // The windows live until the fixture's destructor, so they must let go of the surface before it
  // is deleted.
  platform_.SetBackBuffer(first, gdi::kNoDC);
  platform_.SetBackBuffer(second, gdi::kNoDC);
  gdi::DeleteSurface(picture);
}

TEST_F(Win32PlatformTest, TimersRepeatUntilStopped) {
  int fired = 0;
  int timer = 0;
  // The callback takes the timer by reference because the identifier is known only once StartTimer
  // has returned. It stops its own timer from inside the third call.
  timer = platform_.StartTimer(10, [&] {
    if (++fired == 3) platform_.StopTimer(timer);
  });
  ASSERT_TRUE(RunUntil([&] { return fired == 3; }));
  // Sixty milliseconds are six periods, so a timer that was still running would be due when the
  // events are handled next.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  platform_.ProcessPendingEvents();
  EXPECT_EQ(fired, 3) << "a stopped timer fired";
}

// A frame tick looks for pending events less often than it asks, yet sees them.
TEST_F(Win32PlatformTest, ATimerCallbackThatKeepsLookingForEventsSeesThem) {
  const ::HWND hwnd = gdi_win32::Native(Window(10, 10, 100, 50));
  bool seen = false;
  int timer = 0;
  timer = platform_.StartTimer(10, [&] {
    // The timer is stopped first, so that handling events inside this callback does not start the
    // callback again.
    platform_.StopTimer(timer);
    // This look comes before the press is posted, so the press has to be noticed by one of the
    // repeated looks that follow closely on an earlier one.
    platform_.ProcessPendingEvents();
    ::PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 2));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The loop has no pause on purpose, since asking in quick succession is what is being tested.
    // Its own deadline ends it if the press never arrives.
    while (listener_.presses.empty() && std::chrono::steady_clock::now() < end) {
      platform_.ProcessPendingEvents();
    }
    seen = !listener_.presses.empty();
  });
  ASSERT_TRUE(RunUntil([&] { return seen; }));
  EXPECT_EQ(listener_.presses, (std::vector<Press>{{platform::kLeftButton, 1, 2}}));
}

TEST_F(Win32PlatformTest, PaintsTheBackBufferAndTheBackgroundBeyondIt) {
  // The window is 20 pixels wide and the buffer 10, so columns 0 to 9 show the buffer and columns
  // 10 to 19 the background.
  const gdi::HWND window = Window(200, 200, 20, 10);
  const gdi::HDC buffer = gdi::CreateSurface(10, 10);
  gdi::FillSurface(buffer, 0x0000FF);            // red
  platform_.SetBackground(window, 0xFF0000);     // blue
  platform_.SetBackBuffer(window, buffer);
  platform_.SetVisible(window, true);
  platform_.Invalidate(window);
  platform_.ProcessPendingEvents();

  // The window is copied into a second surface so that its pixels can be read from memory.
  const gdi::HDC shown = gdi::CreateSurface(20, 10);
  const ::HWND hwnd = gdi_win32::Native(window);
  const ::HDC windowDc = ::GetDC(hwnd);
  ::BitBlt(gdi_win32::Native(shown), 0, 0, 20, 10, windowDc, 0, 0, SRCCOPY);
  ::ReleaseDC(hwnd, windowDc);
  int width = 0, height = 0;
  const std::uint32_t* pixels = gdi::SurfacePixels(shown, &width, &height);
  ASSERT_NE(pixels, nullptr);
  // Row 5 of a 20 pixel wide surface starts at index 100, so the two checks read columns 2 and 15.
  // A COLORREF keeps red in its low byte while the surface's pixels keep blue there, so the red
  // given as 0x0000FF reads back as 0xFF0000. The mask drops the unused top byte.
  EXPECT_EQ(pixels[5 * 20 + 2] & 0xFFFFFF, 0xFF0000u) << "back buffer";
  EXPECT_EQ(pixels[5 * 20 + 15] & 0xFFFFFF, 0x0000FFu) << "background";
  platform_.SetBackBuffer(window, gdi::kNoDC);
  gdi::DeleteSurface(shown);
  gdi::DeleteSurface(buffer);
}

// What the screen shows of the window at a screen pixel.
COLORREF ShownAt(::HWND hwnd, int screenX, int screenY) {
  ::POINT point{screenX, screenY};
  ::ScreenToClient(hwnd, &point);
  // A window's DC counts from its client area, hence the conversion above. The result is a
  // COLORREF, so callers compare it with the same values they passed as colours, without swapping
  // red and blue.
  const ::HDC dc = ::GetDC(hwnd);
  const COLORREF colour = ::GetPixel(dc, point.x, point.y);
  ::ReleaseDC(hwnd, dc);
  return colour;
}

// The native window covers only the region's box, but the shape, its picture and the
// presses on it are where the program put them in its window.
TEST_F(Win32PlatformTest, AShapeShowsWhereItWasPutWithItsPictureAndTakesPressesThere) {
  const gdi::HWND window = Window(100, 50, 800, 600);
  const ::HWND hwnd = gdi_win32::Native(window);
  // Green, with the first square red.
  const gdi::HDC buffer = PictureWithPatch(800, 600, 0x00FF00, {400, 300, 404, 304}, 0x0000FF);
  platform_.SetBackBuffer(window, buffer);
  // The second square lies apart from the first, so the region's box is (400, 300) to (430, 312),
  // far smaller than the 800 x 600 window.
  const gdi::RECT squares[] = {{400, 300, 404, 304}, {420, 310, 430, 312}};
  ASSERT_NE(gdi::SetWindowRgn(window, gdi::CreateRectsRgn(squares, 2), TRUE), 0);
  platform_.SetVisible(window, true);
  platform_.ProcessPendingEvents();

  const ::HRGN shown = ScreenShape(hwnd);
  // The window stands at (100, 50), so the square at (400, 300) must appear at (500, 350) and the
  // one at (420, 310) at (520, 360).
  EXPECT_TRUE(Covers(shown, {{500, 350, 504, 354}, {520, 360, 530, 362}}));
  ::DeleteObject(shown);
  EXPECT_EQ(platform_.ShownBy(window), hwnd) << "a shape that stays needs no shared window";
  const ::RECT native = NativeRect(window);
  EXPECT_LT(native.right - native.left, 800) << "the native window covers all of the window";
  // Screen pixel (502, 352) is (402, 302) in the window, inside the red patch. A picture drawn
  // from the native window's own corner, rather than the program's window, would show green here.
  EXPECT_EQ(ShownAt(hwnd, 502, 352), 0x0000FFu) << "not the back buffer's pixel there";

  ::POINT point{525, 361};
  ::ScreenToClient(hwnd, &point);
  ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
  // The message carried coordinates of the smaller native window, but the listener must get those
  // of the program's window: 525 - 100 = 425 and 361 - 50 = 311.
  EXPECT_EQ(listener_.presses, (std::vector<Press>{{platform::kLeftButton, 425, 311}}));
  platform_.SetBackBuffer(window, gdi::kNoDC);
  gdi::DeleteSurface(buffer);
}

// Moving costs more than reshaping: a shown window stays put while its shape moves a
// little, and follows it further or when the program moves the window.
TEST_F(Win32PlatformTest, AShownWindowMovesOnlyWhenItsShapeLeavesItsMargin) {
  const gdi::HWND window = Window(100, 50, 800, 600);
  ASSERT_NE(gdi::SetWindowRgn(window, gdi::CreateRectRgn(400, 300, 404, 304), TRUE), 0);
  platform_.SetVisible(window, true);
  ASSERT_NE(gdi::SetWindowRgn(window, gdi::CreateRectRgn(380, 290, 410, 320), TRUE), 0);
  // The bounds are taken after a reshape on screen, so the steps below are compared with a native
  // window that has already been fitted to a changing shape.
  const ::RECT roomy = NativeRect(window);

  struct Step {
    const char* what;
    int left, top, right, bottom;  // the new region, in the window
    bool moves;
  };
  // The order matters: each step is compared with the same earlier bounds, so the one that moves
  // the native window has to come last.
  for (const Step& step : {Step{"a little", 390, 300, 420, 330, false},
                           Step{"far", 10, 10, 14, 14, true}}) {
    SCOPED_TRACE(step.what);
    ASSERT_NE(gdi::SetWindowRgn(
                  window, gdi::CreateRectRgn(step.left, step.top, step.right, step.bottom), TRUE),
              0);
    const ::RECT now = NativeRect(window);
    EXPECT_EQ(::EqualRect(&roomy, &now) == FALSE, step.moves);
    // The window has no picture and may be shown by a shared native window, so it is looked up
    // again after each reshape instead of using its own handle.
    const ::HRGN shown = ScreenShape(platform_.ShownBy(window));
    // The shape must be right whether or not the native window moved. The small step, for example,
    // has to appear from (490, 350) to (520, 380).
    EXPECT_TRUE(Covers(shown, {{100 + step.left, 50 + step.top, 100 + step.right,
                                50 + step.bottom}}));
    ::DeleteObject(shown);
  }
  platform_.SetBounds(window, 300, 60, 800, 600);
  const ::HRGN shown = ScreenShape(platform_.ShownBy(window));
  // The region is still the last step's, (10, 10) to (14, 14), now counted from the new corner
  // (300, 60).
  EXPECT_TRUE(Covers(shown, {{310, 70, 314, 74}}));
  ::DeleteObject(shown);
}

// Windows that show only their colour share native windows, yet overlapping windows show
// and take presses as if each had its own: the last shown on top, also one shown again,
// and a window with a picture shown between them stays between them while it shows.
TEST_F(Win32PlatformTest, OverlappingWindowsShowAndTakePressesInTheOrderShown) {
  struct Shown {
    const char* name;
    int x, y;  // a 40 x 40 window at this screen pixel
    gdi::COLORREF colour;
    bool picture;
    // Each window has its own listener, because the native handle alone cannot tell which of the
    // windows sharing it took a press.
    RecordingListener listener;
    gdi::HWND window{};
  };
  // Each 40 x 40 window is 10 pixels further right and down than the last. A point on the diagonal
  // therefore selects a known set: (105, 105) lies in red alone, (135, 135) in all four and (165,
  // 165) in white alone.
  Shown shown[] = {{"red", 100, 100, 0x0000FF, false, {}},
                   {"green picture", 110, 110, 0x00FF00, true, {}},
                   {"blue", 120, 120, 0xFF0000, false, {}},
                   {"white", 130, 130, 0xFFFFFF, false, {}}};
  const gdi::HDC picture = gdi::CreateSurface(40, 40);
  gdi::FillSurface(picture, 0x00FF00);
  for (Shown& each : shown) {
    each.window = Window(each.x, each.y, 40, 40, each.listener);
    platform_.SetBackground(each.window, each.colour);
    if (each.picture) platform_.SetBackBuffer(each.window, picture);
  }
  const auto show = [&](Shown& each) { platform_.SetVisible(each.window, true); };
  // What shows at a screen pixel, by name, and whether a press there reaches that window
  // at the pixel in its client area.
  const auto top = [&](int x, int y) -> std::string {
    // Pending paints have to be done before a pixel is read back.
    platform_.ProcessPendingEvents();
    const ::HWND native = ::WindowFromPoint({x, y});
    for (Shown& each : shown) {
      if (platform_.ShownBy(each.window) != native) continue;
      ::POINT client{x, y};
      ::ScreenToClient(native, &client);
      // The count taken before the press shows whether this listener received exactly this one.
      const std::size_t before = each.listener.presses.size();
      ::SendMessageW(native, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
      // The size is compared first, so back() is not reached on an empty list. The press must also
      // arrive in the window's own coordinates: at (125, 125) the blue window expects (5, 5).
      if (each.listener.presses.size() != before + 1 ||
          !(each.listener.presses.back() == Press{platform::kLeftButton, x - each.x, y - each.y})) {
        continue;  // shown by the same native window, but the press went to another
      }
      if (!each.picture && ShownAt(native, x, y) != each.colour) return "wrong colour";
      return each.name;
    }
    return "none";
  };
  for (Shown& each : shown) show(each);
  // Red does not belong to this pair: the green picture was shown between it and blue, and one
  // native window cannot be both below and above the picture's.
  EXPECT_EQ(platform_.ShownBy(shown[2].window), platform_.ShownBy(shown[3].window))
      << "windows of one colour shown one after another share a native window";
  EXPECT_EQ(top(105, 105), "red");
  EXPECT_EQ(top(115, 115), "green picture");
  EXPECT_EQ(top(125, 125), "blue");
  EXPECT_EQ(top(135, 135), "white");
  EXPECT_EQ(top(165, 165), "white");
  EXPECT_EQ(top(95, 95), "none");

  // Nothing parts the two shared native windows any more: they become one.
  platform_.SetVisible(shown[1].window, false);
  // Sharing a native window must not change the order of the windows in it, which the next three
  // checks confirm: blue still covers red, and white still covers blue.
  EXPECT_EQ(platform_.ShownBy(shown[0].window), platform_.ShownBy(shown[2].window));
  EXPECT_EQ(top(115, 115), "red");
  EXPECT_EQ(top(125, 125), "blue");
  EXPECT_EQ(top(135, 135), "white");

  show(shown[1]);
  // Shown again, the picture goes above blue and white instead of returning to its old place
  // between red and blue.
  EXPECT_EQ(top(125, 125), "green picture");
  platform_.SetVisible(shown[0].window, false);
  show(shown[0]);
  // From the bottom the order is now blue, white, green, red. All four contain (135, 135), so red
  // wins there, while red ends at 140 and leaves (145, 145) to green.
  EXPECT_EQ(top(135, 135), "red") << "shown again, it goes on top";
  EXPECT_EQ(top(145, 145), "green picture");
  platform_.SetVisible(shown[3].window, false);
  // White was above blue at (155, 155), so hiding it must uncover blue there. At (165, 165) no
  // other window lies below.
  EXPECT_EQ(top(155, 155), "blue");
  EXPECT_EQ(top(165, 165), "none") << "a hidden window still takes presses";

  // The listeners are in the local array, so their windows are destroyed here, before the array
  // goes and before the picture is deleted.
  for (Shown& each : shown) platform_.DestroyWindow(each.window);
  gdi::DeleteSurface(picture);
}

// A picture whose shape changes on screen (the rocket layer) joins the shared native window
// below it, and still shows its own pixels inside its shape and takes the presses there; a
// picture whose shape stays (the launch pad) keeps a native window of its own.
TEST_F(Win32PlatformTest, APictureReshapedOnScreenSharesAndStillShowsItsPicture) {
  RecordingListener burstPresses;
  const gdi::HWND burst =
      ShownColourWindow(100, 100, 40, 40, burstPresses, 0xFF0000, {0, 0, 10, 10});

  // Green, with a red square at (130, 130) on the screen.
  const gdi::HWND layer = Window(0, 0, 400, 300);
  // The layer's corner is the screen's, so its window coordinates and screen coordinates are the
  // same at this scale.
  const gdi::HDC buffer = PictureWithPatch(400, 300, 0x00FF00, {130, 130, 132, 132}, 0x0000FF);
  platform_.SetBackBuffer(layer, buffer);
  ASSERT_NE(gdi::SetWindowRgn(layer, gdi::CreateRectRgn(120, 120, 124, 124), TRUE), 0);
  platform_.SetVisible(layer, true);
  // The region was set while the layer was hidden, so its shape has not yet changed on screen and
  // it keeps its own native window.
  EXPECT_EQ(platform_.ShownBy(layer), gdi_win32::Native(layer));

  // This change happens while the layer is visible, and that is what moves it into the shared
  // window. The new shape holds the whole red patch and some green around it, so both colours can
  // be checked.
  ASSERT_NE(gdi::SetWindowRgn(layer, gdi::CreateRectRgn(129, 129, 135, 135), TRUE), 0);
  const ::HWND shared = platform_.ShownBy(layer);
  EXPECT_EQ(shared, platform_.ShownBy(burst)) << "not in the shared window below it";
  EXPECT_FALSE(::IsWindowVisible(gdi_win32::Native(layer)));
  platform_.ProcessPendingEvents();
  EXPECT_EQ(::WindowFromPoint({131, 131}), shared);
  EXPECT_EQ(ShownAt(shared, 131, 131), 0x0000FFu) << "not the picture's patch";
  EXPECT_EQ(ShownAt(shared, 134, 134), 0x00FF00u) << "not the picture";
  EXPECT_EQ(ShownAt(shared, 105, 105), 0xFF0000u) << "not the burst's colour";
  const ::HRGN shape = ScreenShape(shared);
  // The shared window's region is the union of both shapes: the burst's 10 x 10 square at (100,
  // 100) and the layer's 6 x 6 square at (129, 129).
  EXPECT_TRUE(Covers(shape, {{100, 100, 110, 110}, {129, 129, 135, 135}}));
  ::DeleteObject(shape);

  ::POINT point{133, 130};
  ::ScreenToClient(shared, &point);
  ::SendMessageW(shared, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(point.x, point.y));
  // The point (133, 130) is also within the burst's 40 x 40 bounds but outside its region, so the
  // press must be assigned by shape and not by bounds.
  EXPECT_EQ(listener_.presses, (std::vector<Press>{{platform::kRightButton, 133, 130}}));
  EXPECT_TRUE(burstPresses.presses.empty());

  // Hidden and shown again, it goes on top in a shared window at once.
  platform_.SetVisible(layer, false);
  platform_.SetVisible(layer, true);
  platform_.ProcessPendingEvents();
  EXPECT_FALSE(::IsWindowVisible(gdi_win32::Native(layer)));
  EXPECT_EQ(ShownAt(platform_.ShownBy(layer), 131, 131), 0x0000FFu);

  // The burst goes while its local listener still exists; the layer uses the fixture's listener
  // and is left to the destructor.
  platform_.DestroyWindow(burst);
  platform_.SetBackBuffer(layer, gdi::kNoDC);
  gdi::DeleteSurface(buffer);
}

// Activation raises a window above the bursts in flight: the menu's taking the foreground
// does, as does a press on a window that does not refuse it. After the pad was raised so, or
// pressed (which leaves the keyboard where it was), what flies next still shows above the
// pad, and a press on it over the mound is its own: a rising rocket (a picture reshaped on
// screen) and a burst.
TEST_F(Win32PlatformTest, WhatIsShownAfterTheSystemRaisedThePadFliesAboveIt) {
  RecordingListener padPresses;
  const gdi::HWND pad = Window(100, 300, 300, 11, padPresses);
  const gdi::HDC mound = gdi::CreateSurface(300, 11);
  gdi::FillSurface(mound, 0x008000);
  platform_.SetBackBuffer(pad, mound);
  ASSERT_NE(gdi::SetWindowRgn(pad, gdi::CreateRectRgn(0, 0, 300, 11), TRUE), 0);
  platform_.SetVisible(pad, true);
  const ::HWND padNative = platform_.ShownBy(pad);
  RecordingListener inFlightPresses;
  const gdi::HWND inFlight =
      ShownColourWindow(100, 100, 40, 40, inFlightPresses, 0xFF0000, {0, 0, 10, 10});
  const gdi::HDC rocket = gdi::CreateSurface(40, 40);
  gdi::FillSurface(rocket, 0x00FFFF);
  const ::HWND elsewhere = ::CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 600, 600, 20,
                                             20, nullptr, nullptr, nullptr, nullptr);

  struct Case {
    const char* what;
    bool pressed;  // else raised as activation raises it
    bool picture;
  };
  for (const Case& each : {Case{"raised, then a rising rocket", false, true},
                           Case{"raised, then a burst", false, false},
                           Case{"pressed, then a rising rocket", true, true},
                           Case{"pressed, then a burst", true, false}}) {
    SCOPED_TRACE(each.what);
    // The user was in another program.
    ::SetForegroundWindow(elsewhere);
    ASSERT_TRUE(RunUntil([&] { return ::GetForegroundWindow() == elsewhere; }));
    if (each.pressed) {
      PressAt(250, 305, MOUSEEVENTF_LEFTDOWN);
      ASSERT_TRUE(RunUntil([&] { return !padPresses.presses.empty(); }));
      padPresses.presses.clear();
      EXPECT_EQ(::GetForegroundWindow(), elsewhere) << "the press took the keyboard";
    } else {
      ::SetWindowPos(padNative, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    platform_.ProcessPendingEvents();
    EXPECT_TRUE(IsAbove(platform_.ShownBy(inFlight), padNative)) << "the pad covers a burst";

    // 40 x 40 at (200, 290): a square of it on the mound at (205, 305).
    RecordingListener presses;
    const gdi::HWND flying = Window(200, 290, 40, 40, presses);
    platform_.SetBackground(flying, 0xFF00FF);
    if (each.picture) {
      platform_.SetBackBuffer(flying, rocket);
      ASSERT_NE(gdi::SetWindowRgn(flying, gdi::CreateRectRgn(0, 0, 4, 4), TRUE), 0);
      platform_.SetVisible(flying, true);
    }
    ASSERT_NE(gdi::SetWindowRgn(flying, gdi::CreateRectRgn(3, 13, 8, 18), TRUE), 0);
    platform_.SetVisible(flying, true);
    platform_.ProcessPendingEvents();

    const ::HWND atSpark = ::WindowFromPoint({205, 305});
    EXPECT_NE(atSpark, padNative) << "the mound covers it";
    ASSERT_EQ(atSpark, platform_.ShownBy(flying));
    ::POINT client{205, 305};
    ::ScreenToClient(atSpark, &client);
    ::SendMessageW(atSpark, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    EXPECT_EQ(presses.presses, (std::vector<Press>{{platform::kLeftButton, 5, 15}}));
    EXPECT_TRUE(padPresses.presses.empty()) << "the press launched";
    if (each.picture) platform_.SetBackBuffer(flying, gdi::kNoDC);
    platform_.DestroyWindow(flying);
  }
  ::DestroyWindow(elsewhere);
  platform_.DestroyWindow(inFlight);
  platform_.SetBackBuffer(pad, gdi::kNoDC);
  gdi::DeleteSurface(rocket);
  gdi::DeleteSurface(mound);
}

// On a desktop of twice the pixels, a shared window shows each logical pixel of its windows
// as a 2 x 2 block, colour and picture alike, and gives presses back in logical pixels.
TEST_F(Win32PlatformTest, ASharedWindowAtADoubledScaleShowsAndTakesPressesInLogicalPixels) {
  platform_.Gdi().SetScale({2, 1});
  RecordingListener burstPresses;
  const gdi::HWND burst =
      ShownColourWindow(50, 40, 100, 100, burstPresses, 0xFF0000, {10, 10, 13, 12});
  const gdi::HWND layer = Window(0, 0, 200, 150);
  const gdi::HDC buffer = PictureWithPatch(200, 150, 0x00FF00, {81, 61, 82, 62}, 0x0000FF);
  platform_.SetBackBuffer(layer, buffer);
  platform_.SetVisible(layer, true);
  ASSERT_NE(gdi::SetWindowRgn(layer, gdi::CreateRectRgn(80, 60, 83, 63), TRUE), 0);
  const ::HWND shared = platform_.ShownBy(burst);
  ASSERT_EQ(platform_.ShownBy(layer), shared);
  platform_.ProcessPendingEvents();

  const ::HRGN shape = ScreenShape(shared);
  EXPECT_TRUE(Covers(shape, {{120, 100, 126, 104}, {160, 120, 166, 126}}));
  ::DeleteObject(shape);
  EXPECT_EQ(ShownAt(shared, 121, 101), 0xFF0000u);
  EXPECT_EQ(ShownAt(shared, 125, 103), 0xFF0000u);
  EXPECT_EQ(ShownAt(shared, 162, 122), 0x0000FFu) << "not the patch's logical pixel (81, 61)";
  EXPECT_EQ(ShownAt(shared, 163, 123), 0x0000FFu);
  EXPECT_EQ(ShownAt(shared, 164, 124), 0x00FF00u);

  for (const ::POINT screen : {::POINT{125, 103}, ::POINT{165, 121}}) {
    ::POINT client = screen;
    ::ScreenToClient(shared, &client);
    ::SendMessageW(shared, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
  }
  EXPECT_EQ(burstPresses.presses, (std::vector<Press>{{platform::kLeftButton, 12, 11}}));
  EXPECT_EQ(listener_.presses, (std::vector<Press>{{platform::kLeftButton, 82, 60}}));

  platform_.DestroyWindow(burst);
  platform_.SetBackBuffer(layer, gdi::kNoDC);
  gdi::DeleteSurface(buffer);
}

// At the scales desktops offer, a window of its own (the pad) and a shared one (a burst)
// both show each logical pixel as the block floor(x*s) .. floor((x+1)*s) - 1 of the screen,
// and a press on any device pixel of a block reaches that logical pixel.
TEST_F(Win32PlatformTest, AtFractionalScalesShapesPicturesAndPressesFollowTheScaleRule) {
  for (const platform::DeviceScale scale :
       {platform::DeviceScale(5, 4), platform::DeviceScale(3, 2), platform::DeviceScale(7, 4),
        platform::DeviceScale(9, 4), platform::DeviceScale(3, 1)}) {
    SCOPED_TRACE(testing::Message() << "scale " << scale.Factor());
    platform_.Gdi().SetScale(scale);
    const auto d = [&scale](int logical) { return scale.ToDevice(logical); };

    RecordingListener padPresses;
    const gdi::HWND pad = Window(37, 91, 60, 20, padPresses);
    const gdi::HDC picture = PictureWithPatch(60, 20, 0x00FF00, {13, 5, 14, 6}, 0x0000FF);
    platform_.SetBackBuffer(pad, picture);
    ASSERT_NE(gdi::SetWindowRgn(pad, gdi::CreateRectRgn(3, 2, 50, 17), TRUE), 0);
    platform_.SetVisible(pad, true);
    RecordingListener burstPresses;
    const gdi::HWND burst =
        ShownColourWindow(50, 40, 100, 100, burstPresses, 0xFF0000, {10, 10, 13, 12});
    platform_.ProcessPendingEvents();

    const ::HWND own = platform_.ShownBy(pad);
    const ::HWND shared = platform_.ShownBy(burst);
    ASSERT_NE(own, shared);
    ::HRGN shape = ScreenShape(own);
    EXPECT_TRUE(Covers(shape, {{d(40), d(93), d(87), d(108)}}));
    ::DeleteObject(shape);
    shape = ScreenShape(shared);
    EXPECT_TRUE(Covers(shape, {{d(60), d(50), d(63), d(52)}}));
    ::DeleteObject(shape);

    // The patch's logical pixel (50, 96) on the screen, solid, between its neighbours.
    for (int y = d(96); y < d(97); ++y) {
      for (int x = d(50); x < d(51); ++x) EXPECT_EQ(ShownAt(own, x, y), 0x0000FFu) << x << "," << y;
    }
    EXPECT_EQ(ShownAt(own, d(50) - 1, d(96)), 0x00FF00u);
    EXPECT_EQ(ShownAt(own, d(51), d(97) - 1), 0x00FF00u);
    EXPECT_EQ(ShownAt(own, d(50), d(97)), 0x00FF00u);
    EXPECT_EQ(ShownAt(shared, d(63) - 1, d(52) - 1), 0xFF0000u);

    // The last device pixel of a block and the first of the next.
    const auto press = [](::HWND hwnd, int screenX, int screenY) {
      ::POINT client{screenX, screenY};
      ::ScreenToClient(hwnd, &client);
      ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    };
    press(own, d(51) - 1, d(97) - 1);
    press(own, d(51), d(96));
    press(shared, d(63) - 1, d(52) - 1);
    EXPECT_EQ(padPresses.presses, (std::vector<Press>{{platform::kLeftButton, 13, 5},
                                                      {platform::kLeftButton, 14, 5}}));
    EXPECT_EQ(burstPresses.presses, (std::vector<Press>{{platform::kLeftButton, 12, 11}}));

    // Moved by a logical pixel, its blocks are those of its new place.
    platform_.SetBounds(pad, 38, 92, 60, 20);
    shape = ScreenShape(own);
    EXPECT_TRUE(Covers(shape, {{d(41), d(94), d(88), d(109)}}));
    ::DeleteObject(shape);

    platform_.DestroyWindow(burst);
    platform_.DestroyWindow(pad);
    gdi::DeleteSurface(picture);
  }
}

// The system's news of the screen reaches the program once for each change: a new work
// area, and a new dpi, with every window then on the new scale's grid.
TEST_F(Win32PlatformTest, TellsTheProgramOfANewWorkAreaAndANewDpi) {
  struct Heard : platform::ScreenListener {
    int count = 0;
    void OnScreenChanged() override { ++count; }
  } heard;
  platform_.SetScreenListener(&heard);
  ::RECT original{};
  ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &original, 0));
  const int before = platform_.Screen().workAreaHeight;
  ::RECT smaller = original;
  smaller.bottom -= 40;
  // Wine changes the work area without telling the windows: the test tells them, as the
  // system does.
  const auto setWorkArea = [](::RECT& area) {
    ::SystemParametersInfoW(SPI_SETWORKAREA, 0, &area, 0);
    ::SendMessageW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  };
  setWorkArea(smaller);
  EXPECT_EQ(heard.count, 1);
  EXPECT_EQ(platform_.Screen().workAreaHeight, before - 40);
  setWorkArea(original);
  EXPECT_EQ(heard.count, 2);
  EXPECT_EQ(platform_.Screen().workAreaHeight, before);

  const gdi::HWND pad = Window(37, 91, 60, 20);
  const gdi::HDC picture = PictureWithPatch(60, 20, 0x00FF00, {13, 5, 14, 6}, 0x0000FF);
  platform_.SetBackBuffer(pad, picture);
  ASSERT_NE(gdi::SetWindowRgn(pad, gdi::CreateRectRgn(3, 2, 50, 17), TRUE), 0);
  platform_.SetVisible(pad, true);
  const ::HWND own = platform_.ShownBy(pad);
  const int width = platform_.Screen().width;
  ::RECT suggested{};
  ::GetWindowRect(own, &suggested);
  ::SendMessageW(own, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(heard.count, 3);
  const platform::DeviceScale scale(3, 2);
  EXPECT_EQ(platform_.Screen().width, scale.LogicalLength(width));
  ::HRGN shape = ScreenShape(own);
  EXPECT_TRUE(Covers(shape, {{scale.ToDevice(40), scale.ToDevice(93), scale.ToDevice(87),
                              scale.ToDevice(108)}}));
  ::DeleteObject(shape);
  // The same news from another window is no news.
  ::SendMessageW(own, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(heard.count, 3);
  ::SendMessageW(own, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(heard.count, 4);
  EXPECT_EQ(platform_.Screen().width, width);
  platform_.SetScreenListener(nullptr);
  platform_.DestroyWindow(pad);
  gdi::DeleteSurface(picture);
}

platform::DialogLayout VersionLikeDialog() {
  platform::DialogLayout layout;
  layout.caption = "バージョン情報";
  layout.clientWidth = 263;
  layout.clientHeight = 75;
  layout.labels = {{"Glimmerfall", 58, 12, 148, 19, {"ＭＳ Ｐ明朝", 11.25f, 700, 128}},
                 {"Version 1.0.0", 101, 35, 101, 19, {"Times New Roman", 9.75f, 700, 0}}};
  // Both lines run past the 263 pixel wide client area on either side, so what lies beyond its
  // edges has to be cut off without enlarging the dialog.
  layout.lines = {{-9, 58, 688, 58, 1, 0xFFFFFF}, {-3, 59, 688, 59, 2, platform::kSystemTextColour}};
  layout.images = {{12, 14, 2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}}};
  layout.buttons = {{"OK", 205, 8, 53, 23, true}};
  return layout;
}

std::wstring FaceName(::HWND control) {
  // The structure starts zeroed, so a control without a font of its own gives an empty name. The
  // font stays the control's and is not deleted here.
  LOGFONTW font{};
  const auto handle = reinterpret_cast<::HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
  ::GetObjectW(handle, sizeof font, &font);
  return font.lfFaceName;
}

TEST_F(Win32PlatformTest, DialogFollowsItsDescriptionAndOnlyEnterClosesIt) {
  const gdi::HWND other = Window(0, 0, 10, 10);
  const platform::DialogLayout layout = VersionLikeDialog();
  std::vector<std::string> steps;
  int timer = 0;
  // RunModalDialog does not return while the dialog is open, so the checks run from a timer whose
  // ticks arrive during the dialog's own message loop. The number of recorded steps selects what a
  // tick does, and a posted key is judged on a following tick.
  timer = platform_.StartTimer(50, [&] {
    const ::HWND dialog = ::FindWindowW(L"#32770", L"バージョン情報");
    if (dialog == nullptr) return;
    if (steps.empty()) {
      steps.push_back("open");
      EXPECT_FALSE(::IsWindowEnabled(gdi_win32::Native(other))) << "other windows take input";
      ::RECT client{}, frame{};
      ::GetClientRect(dialog, &client);
      ::GetWindowRect(dialog, &frame);
      // A client rectangle starts at (0, 0), so its right and bottom are the client width and
      // height.
      EXPECT_EQ(client.right, 263);
      EXPECT_EQ(client.bottom, 75);
      // Left plus right is twice the centre, which should equal the screen's width. The tolerance
      // of 1 covers an odd remainder: a frame 269 wide on a screen 1024 wide starts at 377, ends
      // at 646 and sums to 1023.
      EXPECT_NEAR(frame.left + frame.right, ::GetSystemMetrics(SM_CXSCREEN), 1) << "centred";
      EXPECT_NEAR(frame.top + frame.bottom, ::GetSystemMetrics(SM_CYSCREEN), 1) << "centred";
      const ::HWND title = ::FindWindowExW(dialog, nullptr, L"Static", L"Glimmerfall");
      const ::HWND version = ::FindWindowExW(dialog, nullptr, L"Static", L"Version 1.0.0");
      EXPECT_EQ(FaceName(title), L"ＭＳ Ｐ明朝");
      EXPECT_EQ(FaceName(version), L"Times New Roman");
      ::PostMessageW(::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
    } else if (steps.size() == 1) {
      steps.push_back("still open after Escape");
      ::PostMessageW(::GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
    } else {
      // Reached only if Enter did not close the dialog. The close request keeps the test from
      // waiting forever, and the extra step makes the final comparison fail.
      steps.push_back("still open after Enter");
      ::PostMessageW(dialog, WM_CLOSE, 0, 0);
    }
  });
  EXPECT_EQ(platform_.RunModalDialog(layout), 0) << "Enter presses the default button";
  platform_.StopTimer(timer);
  EXPECT_EQ(steps, (std::vector<std::string>{"open", "still open after Escape"}));
  EXPECT_TRUE(::IsWindowEnabled(gdi_win32::Native(other)));
}

TEST_F(Win32PlatformTest, TheCloseBoxClosesTheDialogWithoutAButton) {
  int timer = 0;
  timer = platform_.StartTimer(50, [&] {
    // The dialog may not exist yet on an early tick, and the timer then simply tries again on the
    // next one.
    if (const ::HWND dialog = ::FindWindowW(L"#32770", L"バージョン情報")) {
      ::PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
  });
  // Closing without a button gives -1, which keeps it apart from the 0 that Enter on the default
  // button returns.
  EXPECT_EQ(platform_.RunModalDialog(VersionLikeDialog()), -1);
  platform_.StopTimer(timer);
}

std::wstring ControlText(::HWND control) {
  // The buffer starts empty, so a control without text gives an empty string. Text beyond 255
  // characters is cut off.
  wchar_t text[256] = L"";
  ::GetWindowTextW(control, text, 256);
  return text;
}

TEST_F(Win32PlatformTest, MessageBoxHasTheTextAndOkAloneAndBlocksTheProgram) {
  const gdi::HWND other = Window(0, 0, 10, 10);
  std::wstring text;
  std::vector<std::wstring> buttons;
  // This starts as true so that the test fails if the callback never finds the box.
  bool otherEnabled = true;
  int timer = 0;
  timer = platform_.StartTimer(50, [&] {
    const ::HWND box = ::FindWindowW(L"#32770", L"Glimmerfall");
    if (box == nullptr) return;
    // Stopping at the first sighting means the box is examined once; a second tick would add its
    // button to the list again.
    platform_.StopTimer(timer);
    otherEnabled = ::IsWindowEnabled(gdi_win32::Native(other));
    for (::HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      wchar_t kind[32] = L"";
      ::GetClassNameW(child, kind, 32);
      const std::wstring caption = ControlText(child);
      if (std::wstring(kind) == L"Button") buttons.push_back(caption);
      // A Static control without text, such as one holding an icon, must not overwrite the message
      // found in another.
      if (std::wstring(kind) == L"Static" && !caption.empty()) text = caption;
    }
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  platform_.MessageBox("Glimmerfall", "It failed in reading of region data.");
  EXPECT_EQ(text, L"It failed in reading of region data.");
  EXPECT_EQ(buttons, (std::vector<std::wstring>{L"OK"}));
  EXPECT_FALSE(otherEnabled) << "the program's windows took input";
  // The program's other windows must be enabled again once the box has closed.
  EXPECT_TRUE(::IsWindowEnabled(gdi_win32::Native(other)));
}

}  // namespace
}  // namespace win_test
