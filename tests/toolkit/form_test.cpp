/*
 * Drives forms, picture boxes, timers and the screen object against a headless desktop, so no real
 * window system or clock is needed. The fixture builds the desktop and an app on top of it; each
 * fixture test makes its objects from that app and acts through them. Events and timers run when a
 * test calls the desktop's ProcessPendingEvents or RunUntil. Results are read back from the
 * desktop's windows, composited pixels and message boxes, and from the GDI layer's count of live
 * objects. The last two tests check plain conversion functions with tables of numbers and use no
 * desktop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <ostream>
#include <stdexcept>

#include "platform/gdi.h"
#include "platform/headless/headless_desktop.h"
#include "toolkit/app.h"
#include "toolkit/errors.h"
#include "toolkit/form.h"
#include "toolkit/picture.h"
#include "toolkit/screen.h"
#include "toolkit/timer.h"

namespace {

// Counts loads and keeps the mode of each unload query. The answer to a query is whatever
// refuseUnload holds at that moment, so a test can change it between two attempts.
class RecordingForm : public toolkit::Form {
 public:
  using Form::Form;
  int loads = 0;
  bool refuseUnload = false;
  std::vector<int> unloadModes;

 protected:
  void OnLoad() override { ++loads; }
  void OnQueryUnload(bool& cancel, int mode) override {
    unloadModes.push_back(mode);
    cancel = refuseUnload;
  }
};

class ToolkitTest : public ::testing::Test {
 protected:
  // Must stay declared before app, which is built from it: members are constructed in this order
  // and destroyed in reverse.
  headless::HeadlessDesktop desktop;
  toolkit::App app{desktop};
};

TEST_F(ToolkitTest, FormsLoadOnFirstUseAndAreListedInLoadOrder) {
  RecordingForm first(app, "first"), second(app, "second");
  EXPECT_FALSE(first.IsLoaded());
  second.SetTag("x");  // a plain property does not load
  EXPECT_FALSE(second.IsLoaded());
  // Moving a form loads it, so second comes before first in LoadedForms although it was
  // constructed later. The arguments are twips, 15 to a pixel: 150, 300, 1500 and 750 become 10,
  // 20, 100 and 50.
  second.Move(150, 300, 1500, 750);
  // Asking for the window handle loads the form. The Show after it finds the form loaded, so
  // OnLoad has run once, not twice.
  first.hwnd();
  first.Show();
  EXPECT_EQ(first.loads, 1);
  EXPECT_EQ(app.LoadedForms(), (std::vector<toolkit::Form*>{&second, &first}));
  const auto window = desktop.Window(second.hwnd());
  ASSERT_TRUE(window);
  EXPECT_EQ(window->name, "second");
  EXPECT_EQ(window->bounds.x, 10);
  EXPECT_EQ(window->bounds.y, 20);
  EXPECT_EQ(window->bounds.width, 100);
  EXPECT_EQ(window->bounds.height, 50);
  // Loading creates the window hidden; second was moved but never shown.
  EXPECT_FALSE(window->visible);
}

TEST_F(ToolkitTest, UnloadAsksFirstAndACancelKeepsTheForm) {
  RecordingForm form(app, "form");
  form.Show();
  form.refuseUnload = true;
  form.Unload();
  EXPECT_TRUE(form.IsLoaded());
  // A close from the window asks the same question as Unload but with another mode, so the
  // recorded modes tell the two apart. The refused Unload before it kept the form, so this handle
  // is still its window.
  desktop.PostCloseRequest(form.hwnd());
  desktop.ProcessPendingEvents();
  EXPECT_EQ(form.unloadModes, (std::vector<int>{toolkit::kUnloadFromCode,
                                                toolkit::kUnloadFromControlMenu}));
  form.refuseUnload = false;
  // Taken before unloading, because hwnd() on an unloaded form would load it again.
  const gdi::HWND window = form.hwnd();
  form.Unload();
  EXPECT_FALSE(form.IsLoaded());
  EXPECT_FALSE(desktop.Window(window));
  EXPECT_TRUE(app.LoadedForms().empty());
}

TEST_F(ToolkitTest, TheBackBufferCostsNothingUntilDrawnOn) {
  RecordingForm form(app, "form");
  form.SetAutoRedraw(true);
  form.Move(0, 0, 28800, 15600);
  // Form colours hold red in the low byte, while composited pixels hold it in the third: 0x0000FF
  // here is read back as 0xFF0000.
  form.SetBackColor(0x0000FF);
  form.Clear();
  form.Show();
  // Neither AutoRedraw, a size of 1920 x 1040 pixels, Clear nor Show has made a surface; the
  // background is shown without one.
  EXPECT_EQ(gdi::CountLiveObjects().surfaces, 0);
  EXPECT_FALSE(desktop.Window(form.hwnd())->hasBackBuffer);
  EXPECT_EQ(desktop.Composite(0).At(5, 5), 0xFF0000u);  // the background, red

  toolkit::Picture dot(1, 1, {0x00FF00});
  form.PaintPicture(dot, 75, 75);  // 5 pixels in
  EXPECT_EQ(gdi::CountLiveObjects().surfaces, 2);  // buffer and picture
  EXPECT_TRUE(desktop.Window(form.hwnd())->hasBackBuffer);
  const auto screen = desktop.Composite(0);
  EXPECT_EQ(screen.At(5, 5), 0x00FF00u);
  // The pixel beside the dot is still red, so the new buffer started out filled with the
  // background colour.
  EXPECT_EQ(screen.At(6, 5), 0xFF0000u);
  form.Unload();
  EXPECT_EQ(gdi::CountLiveObjects().surfaces, 1);  // the picture's own
}

TEST_F(ToolkitTest, ResizingKeepsWhatWasDrawnWhereOldAndNewSizesOverlap) {
  RecordingForm form(app, "form");
  form.SetAutoRedraw(true);
  form.SetBackColor(0x0000FF);
  form.Move(0, 0, 150, 150);  // 10 x 10 pixels
  form.Show();
  toolkit::Picture dot(1, 1, {0x00FF00});
  // At 15 twips to a pixel the dots land on pixels (1, 1), (8, 1) and (1, 8).
  for (auto [x, y] : {std::pair{15.0f, 15.0f}, {120.0f, 15.0f}, {15.0f, 120.0f}}) {
    form.PaintPicture(dot, x, y);
  }
  // The new size is 12 x 5 pixels: the dots in row 1 survive, the one in row 8 is cut off, and
  // columns 10 and 11 are new.
  form.Move(0, 0, 180, 75);  // wider, and lower than the third dot
  int width = 0, height = 0;
  const std::uint32_t* pixels = gdi::SurfacePixels(form.hdc(), &width, &height);
  ASSERT_EQ(width, 12);
  ASSERT_EQ(height, 5);
  // Pixels lie row by row from the top with no gap between rows, so (8, 1) is index 1 * 12 + 8 =
  // 20.
  auto at = [&](int x, int y) { return pixels[y * width + x]; };
  EXPECT_EQ(at(1, 1), 0x00FF00u);
  EXPECT_EQ(at(8, 1), 0x00FF00u);
  EXPECT_EQ(at(2, 1), 0xFF0000u);
  EXPECT_EQ(at(11, 1), 0xFF0000u);  // the new strip is the background
  EXPECT_EQ(desktop.Composite(0).At(8, 1), 0x00FF00u);
}

TEST_F(ToolkitTest, PictureBoxesAreFoundByNameAndAddedOnce) {
  RecordingForm form(app, "form");
  auto& box = form.AddPictureBox("WorkPicture");
  EXPECT_EQ(&form.Control("WorkPicture"), &box);
  // A name already in use is an error, not a way to get the existing box; looking up an unknown
  // name is an error too.
  EXPECT_THROW(form.AddPictureBox("WorkPicture"), toolkit::RuntimeError);
  EXPECT_THROW(form.Control("Other"), toolkit::RuntimeError);
}

TEST_F(ToolkitTest, TimersFireOnTheirIntervalOnlyWhileEnabled) {
  std::vector<std::int64_t> fired;
  // The last argument creates the timer disabled, so the run to 100 fires nothing.
  toolkit::Timer timer(app, 40, [&] { fired.push_back(desktop.NowMs()); }, false);
  desktop.RunUntil(100);
  EXPECT_TRUE(fired.empty());
  // The countdown starts here at 100, giving 140 and 180. RunUntil includes its end time, so the
  // one at 180 still fires.
  timer.SetEnabled(true);
  desktop.RunUntil(180);
  EXPECT_EQ(fired, (std::vector<std::int64_t>{140, 180}));
  timer.SetEnabled(false);
  desktop.RunUntil(200);
  // Enabled at 200, it fires at 240; keeping the old rhythm would have given 220.
  timer.SetEnabled(true);  // a fresh countdown from now
  desktop.RunUntil(250);
  EXPECT_EQ(fired, (std::vector<std::int64_t>{140, 180, 240}));
}

// Whatever a handler throws ends the program with a report naming it; nothing unwinds
// into the platform's callbacks.
struct Untrapped {
  const char* name;
  std::function<void()> raise;
  const char* report;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const Untrapped& c, std::ostream* out) { *out << c.name; }

class UntrappedInAnEvent : public ToolkitTest, public ::testing::WithParamInterface<Untrapped> {};

TEST_P(UntrappedInAnEvent, IsReportedAndEndsTheProgram) {
  // This timer is enabled from the start, so its first firing, and with it the throw, falls
  // exactly at 40.
  toolkit::Timer timer(app, 40, GetParam().raise);
  EXPECT_THROW(desktop.RunUntil(40), headless::ProcessEnded);
  ASSERT_EQ(desktop.MessageBoxes().size(), 1u);
  EXPECT_EQ(desktop.MessageBoxes()[0].caption, "Glimmerfall");
  EXPECT_EQ(desktop.MessageBoxes()[0].text, GetParam().report);
}

// The cases differ in what can be reported: a toolkit error has its own number, bad_alloc is given
// number 7, another standard exception has only its type and message, and a thrown int only its
// type.
INSTANTIATE_TEST_SUITE_P(
    Exceptions, UntrappedInAnEvent,
    ::testing::Values(
        Untrapped{"ProgramError", [] { throw toolkit::RuntimeError(toolkit::kOverflow, "Overflow"); },
                  "Run-time error '6':\n\nOverflow"},
        Untrapped{"OutOfMemory", [] { throw std::bad_alloc(); },
                  "Run-time error '7':\n\nOut of memory (std::bad_alloc)"},
        Untrapped{"StandardError", [] { throw std::out_of_range("no spark 31"); },
                  "Run-time error:\n\nstd::out_of_range: no spark 31"},
        Untrapped{"AnythingElse", [] { throw 42; }, "Run-time error:\n\nan exception of type int"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolkitTest, TheHeadlessDesktopStoppingTheRunPassesEveryHandlerBoundary) {
  // Thrown from inside a handler like the cases above, but it must reach RunUntil's caller
  // unchanged and leave no message box.
  toolkit::Timer timer(app, 40, [] { throw headless::ScriptEnded{{}, 40}; });
  EXPECT_THROW(desktop.RunUntil(40), headless::ScriptEnded);
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

TEST_F(ToolkitTest, ScreenConversionsUseTheTwipsPerPixel) {
  EXPECT_FLOAT_EQ(app.Screen().Width(), 28800);
  EXPECT_EQ(app.Screen().WorkAreaHeight(), 15600);
  EXPECT_EQ(app.Screen().PixelsToTwipsX(-1), -15);
  EXPECT_EQ(app.Screen().PixelsToTwipsY(100), 1500);
}

// The sum is cyFullScreen + cyCaption. It is used while it is at most the screen height, as in
// 1057 + 23 = 1080; 1058 + 23 = 1081 is too much, so the reported work area of 1040 is taken.
TEST(WorkArea, IsTheSystemSumUnlessThatReachesBelowTheScreen) {
  struct Case {
    int height, cyFullScreen, cyCaption, workArea, expected;
  };
  const Case cases[] = {
      {1080, 1017, 23, 1040, 1040},  // a Windows desktop with a 40-pixel taskbar
      {1080, 1057, 23, 1040, 1080},  // the sum exactly fills the screen: still the sum
      {1080, 1058, 23, 1040, 1040},  // one pixel past the bottom
      {1080, 1087, 23, 1040, 1040},  // Wine: 1110 on a 1080-pixel screen
  };
  for (const auto& c : cases) {
    platform::ScreenMetrics metrics;
    metrics.height = c.height;
    metrics.cyFullScreen = c.cyFullScreen;
    metrics.cyCaption = c.cyCaption;
    metrics.workAreaHeight = c.workArea;
    EXPECT_EQ(toolkit::WorkAreaPixels(metrics), c.expected) << c.cyFullScreen;
  }
}

// An offset rounds both numbers first and then divides, dropping the fraction; a size divides
// first and then rounds. For 9002.3 twips at 14.5 the offset is 9002 / 14 = 643, while the size is
// 620.85, rounded to 621. For -14 at 15 the offset is 0 and the size -1.
TEST(ScreenConversions, OffsetsDivideAfterRoundingAndSizesRound) {
  struct Case {
    double twips;
    float twipsPerPixel;
    std::int32_t offset, size;
  };
  const Case cases[] = {
      {44, 15, 2, 3},  {45, 15, 3, 3},   {7, 15, 0, 0},    {-20, 15, -1, -1},
      {22.5, 15, 1, 2}, {-14, 15, 0, -1}, {105, 15, 7, 7}, {9002.3f, 14.5f, 643, 621},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toolkit::Screen::TwipsToPixelOffset(c.twips, c.twipsPerPixel), c.offset) << c.twips;
    EXPECT_EQ(toolkit::Screen::TwipsToPixelSize(static_cast<float>(c.twips), c.twipsPerPixel),
              c.size)
        << c.twips;
  }
}

}  // namespace
