// The headless desktop shows its windows through the surface model: windows of colour alone
// share a surface, a picture has its own, the system's own raises are put back, and a press
// goes to the window whose shape is under it, else through to what lies below.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "desktop_fixture.h"

namespace headless::testing {
namespace {

// Drives one desktop through a table of steps and checks after each which windows share a surface,
// who receives a press and what colour a screen pixel has. The steps build on each other: a window
// shown in one is reshaped, covered or hidden in later ones, so their order matters. Show
// registers a window under a letter, and Surfaces and PressAt answer in those letters. A second
// test uses the default settings, where a press moves nothing.
constexpr std::uint32_t kDesktop = 0x000000;

// The members are public because the step lambdas reach them through a SurfaceStackingTest
// reference, which the derived test class could not do with protected ones.
class SurfaceStackingTest : public ::testing::Test {
 public:
  SurfaceStackingTest() : desktop(Settings()) {}
  ~SurfaceStackingTest() override { gdi::DeleteSurface(picture); }

  static DesktopSettings Settings() {
    DesktopSettings settings;
    settings.pressRaises = true;
    return settings;
  }

  // A window of one colour shaped as the rectangles (client pixels), shown.
  gdi::HWND Show(char name, PixelRect bounds, std::initializer_list<gdi::RECT> shape,
                 std::uint32_t colour, bool withPicture = false) {
    // A std::map does not move its elements, so the listener's address holds while later windows
    // are added.
    const gdi::HWND window = desktop.CreateWindow(&listeners[name]);
    names[window] = name;
    desktop.SetBounds(window, bounds.x, bounds.y, bounds.width, bounds.height);
    desktop.SetBackground(window, colour);
    if (withPicture) desktop.SetBackBuffer(window, picture);
    Reshape(window, shape);
    desktop.SetVisible(window, true);
    return window;
  }
  void Reshape(gdi::HWND window, std::initializer_list<gdi::RECT> shape) {
    // The window owns the region once SetWindowRgn succeeds, so it is not deleted here.
    const gdi::HRGN region = gdi::CreateRectsRgn(shape.begin(), shape.size());
    ASSERT_NE(gdi::SetWindowRgn(window, region, 1), 0);
  }
  // The surfaces on screen, bottom first, each as the names of the windows it shows.
  std::vector<std::string> Surfaces() const {
    std::vector<std::string> result;
    for (const auto& shown : desktop.Surfaces()) {
      std::string surface;
      for (gdi::HWND window : shown) surface += names.at(window);
      result.push_back(surface);
    }
    return result;
  }
  // Who heard of a press there: a window's name, or '-' for the desktop.
  char PressAt(int x, int y) {
    for (auto& [name, listener] : listeners) listener.presses.clear();
    // DesktopPresses() is a running total, so only its change tells where this press went.
    const int before = desktop.DesktopPresses();
    desktop.PostPress(x, y, platform::kLeftButton);
    desktop.ProcessPendingEvents();
    if (desktop.DesktopPresses() != before) return '-';
    for (auto& [name, listener] : listeners) {
      if (!listener.presses.empty()) return name;
    }
    return '?';
  }

  // Declared before picture, so that the desktop exists when CreateSurface runs; the fixture's
  // destructor deletes the picture while the desktop is still alive.
  HeadlessDesktop desktop;
  gdi::HDC picture = gdi::CreateSurface(1, 1);
  std::map<char, RecordingListener> listeners;
  std::map<gdi::HWND, char> names;
  std::map<char, gdi::HWND> windows;
};

TEST_F(SurfaceStackingTest, ShowsHidesReshapesRaisesAndPresses) {
  struct Press {
    int x, y;
    char receiver;
  };
  struct Step {
    const char* what;
    std::function<void(SurfaceStackingTest&)> act;
    std::vector<std::string> surfaces;
    std::vector<Press> presses;
    // A pixel of the composited screen and its colour, 0xRRGGBB; the colours are COLORREFs.
    int x, y;
    std::uint32_t rgb;
  };
  // A COLORREF holds red in its low byte: kPad, 0x0000FF, is red and reads 0xFF0000 on the screen;
  // kB, 0xFF0000, is blue and reads 0x0000FF.
  constexpr std::uint32_t kPad = 0x0000FF, kA = 0x00FF00, kB = 0xFF0000, kC = 0xFFFF00;
  const Step steps[] = {
      {"the pad, with a picture",
       [](auto& t) { t.windows['P'] = t.Show('P', {0, 0, 100, 100}, {{0, 50, 100, 100}}, kPad, true); },
       {"P"}, {{50, 60, 'P'}, {50, 40, '-'}}, 5, 95, 0xFF0000},
      {"a burst over it",
       [](auto& t) { t.windows['A'] = t.Show('A', {0, 0, 100, 100}, {{10, 50, 20, 60}}, kA); },
       {"P", "A"}, {{15, 55, 'A'}, {25, 55, 'P'}}, 15, 55, 0x00FF00},
      {"a press raises the pad, which goes back below the burst", [](auto&) {},
       {"P", "A"}, {{50, 60, 'P'}, {15, 55, 'A'}}, 15, 55, 0x00FF00},
      {"the next burst joins the first",
       [](auto& t) { t.windows['B'] = t.Show('B', {0, 0, 100, 100}, {{30, 50, 40, 60}}, kB); },
       {"P", "AB"}, {{35, 55, 'B'}, {25, 55, 'P'}}, 35, 55, 0x0000FF},
      {"a window manager raises the pad",
       [](auto& t) { t.desktop.RaiseSurface(t.desktop.ShownBy(t.windows['P'])); },
       {"P", "AB"}, {{35, 55, 'B'}}, 35, 55, 0x0000FF},
      {"the lower burst grown under the upper one",
       [](auto& t) { t.Reshape(t.windows['A'], {{10, 50, 45, 60}}); },
       {"P", "AB"}, {{35, 55, 'B'}, {42, 55, 'A'}}, 42, 55, 0x00FF00},
      {"a picture on top, and a burst above it",
       [](auto& t) {
         t.windows['Q'] = t.Show('Q', {0, 0, 100, 100}, {{60, 50, 70, 60}}, kPad, true);
         // C is colour alone yet cannot join A and B: Q lies between them, and C has to cover Q at
         // (62, 55).
         t.windows['C'] = t.Show('C', {0, 0, 100, 100}, {{60, 50, 65, 60}}, kC);
       },
       {"P", "AB", "Q", "C"}, {{62, 55, 'C'}, {68, 55, 'Q'}}, 62, 55, 0x00FFFF},
      {"the picture hidden: the bursts on either side share one surface",
       [](auto& t) { t.desktop.SetVisible(t.windows['Q'], false); },
       {"P", "ABC"}, {{62, 55, 'C'}, {68, 55, 'P'}}, 68, 55, 0xFF0000},
      {"a burst shown again goes on top",
       [](auto& t) {
         // Showing a visible window would leave the order alone, so A is hidden first. It then
         // covers B where they overlap: (35, 55) went to B before.
         t.desktop.SetVisible(t.windows['A'], false);
         t.desktop.SetVisible(t.windows['A'], true);
       },
       {"P", "BCA"}, {{35, 55, 'A'}}, 35, 55, 0x00FF00},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act(*this);
    EXPECT_EQ(Surfaces(), step.surfaces);
    for (const Press& press : step.presses) {
      SCOPED_TRACE(::testing::Message() << "press at " << press.x << "," << press.y);
      EXPECT_EQ(PressAt(press.x, press.y), press.receiver);
      // A press may raise a surface, so the order is checked again; a pad left on top would take
      // the bursts' next presses.
      EXPECT_EQ(Surfaces(), step.surfaces) << "after the press";
    }
    EXPECT_EQ(desktop.Composite(kDesktop).At(step.x, step.y), step.rgb);
  }
}

TEST_F(DesktopTest, WithoutPressRaisesAPressLeavesTheStackAlone) {
  RecordingListener listener;
  const gdi::HWND lower = MakeWindow(&listener, {0, 0, 100, 100});
  const gdi::HDC picture = gdi::CreateSurface(1, 1);
  // The picture gives lower a surface of its own; two windows of colour alone would share one, and
  // the surfaces' order would show nothing.
  desktop.SetBackBuffer(lower, picture);
  const gdi::HWND upper = MakeWindow(&listener, {50, 50, 100, 100});
  desktop.PostPress(10, 10, platform::kLeftButton);
  desktop.ProcessPendingEvents();
  EXPECT_EQ(desktop.Surfaces(), (std::vector<std::vector<gdi::HWND>>{{lower}, {upper}}));
  gdi::DeleteSurface(picture);
}

}  // namespace
}  // namespace headless::testing
