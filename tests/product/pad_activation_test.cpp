// Where a press activates the window it lands on and activation raises it, as on Windows:
// the pad raised over the bursts in flight goes back below them, so what flies next shows
// above the mound and a press on it does not reach the pad.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ui_fixture.h"

namespace testing_support {
namespace {

headless::DesktopSettings RaisingDesktop() {
  headless::DesktopSettings settings;
  settings.pressRaises = true;
  return settings;
}

class PadActivation : public UiTest {
 protected:
  PadActivation() : UiTest(RaisingDesktop()) {}

  void Press(ScreenPoint at) {
    desktop.PostPress(at.x, at.y, platform::kLeftButton);
    RunFor(1);
  }
  void RunFor(std::int64_t ms) { desktop.RunUntil(desktop.NowMs() + ms); }

  fireworks::Firework& Firework(std::size_t index) {
    return **std::next(Pad().Fireworks().begin(), static_cast<std::ptrdiff_t>(index));
  }

  // The firework bursts where its rocket is now.
  void BurstNow(fireworks::Firework& firework) {
    firework.burstY = firework.rocketY;
    firework.ascentDone = true;
  }

  // Which of the desktop's surfaces, bottom first, shows the window.
  std::size_t SurfaceOf(gdi::HWND window) {
    const auto shown = desktop.Surfaces();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (std::count(shown[i].begin(), shown[i].end(), window)) return i;
    }
    ADD_FAILURE() << "no surface shows window " << static_cast<int>(window);
    return 0;
  }

  // The screen pixels of a shown window's region.
  std::set<std::pair<int, int>> PixelsOf(gdi::HWND window) {
    const auto info = desktop.Window(window);
    std::set<std::pair<int, int>> pixels;
    for (const gdi::RECT& r : info->region.value_or(std::vector<gdi::RECT>{})) {
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) pixels.insert({info->bounds.x + x, info->bounds.y + y});
    }
    return pixels;
  }
};

TEST_F(PadActivation, WhatIsLaunchedAfterThePadWasRaisedFliesAboveIt) {
  Press(OnMound());
  ASSERT_EQ(Pad().Fireworks().size(), 1u);
  BurstNow(Firework(0));
  RunFor(80);
  const gdi::HWND firstBurst = Firework(0).burstWindow->hwnd();
  ASSERT_TRUE(desktop.Window(firstBurst)->visible);

  // The press raises the pad above the burst, then launches.
  Press(OnMound(40));
  ASSERT_EQ(Pad().Fireworks().size(), 2u);
  EXPECT_LT(SurfaceOf(Pad().hwnd()), SurfaceOf(firstBurst));
  RunFor(40);
  EXPECT_LT(SurfaceOf(Pad().hwnd()), SurfaceOf(State().rocketLayer.hwnd()));

  fireworks::Firework& next = Firework(1);
  BurstNow(next);
  RunFor(80);
  const gdi::HWND burst = next.burstWindow->hwnd();
  ASSERT_TRUE(desktop.Window(burst)->visible);
  EXPECT_LT(SurfaceOf(Pad().hwnd()), SurfaceOf(burst));
  // Its sparks moved down onto the mound.
  const ScreenPoint middle = OnMound();
  for (auto& spark : next.sparks) {
    spark.originX = middle.x * 15.0;
    spark.originY = (middle.y - 3) * 15.0;
    spark.time = 0;
  }
  RunFor(40);

  // Its sparks over the mound show on screen, and a press on one launches nothing.
  std::vector<std::pair<int, int>> overMound;
  const auto mound = PixelsOf(Pad().hwnd());
  for (const auto& pixel : PixelsOf(burst)) {
    if (mound.contains(pixel)) overMound.push_back(pixel);
  }
  ASSERT_FALSE(overMound.empty()) << "the burst covers part of the mound";
  const auto [x, y] = overMound.front();
  const std::uint32_t sparkColour = gdi::RgbFromColorref(desktop.Window(burst)->background);
  EXPECT_EQ(desktop.Composite(0).At(x, y), sparkColour);
  desktop.PostPress(x, y, platform::kLeftButton);
  desktop.ProcessPendingEvents();
  EXPECT_EQ(Pad().Fireworks().size(), 2u);
}

}  // namespace
}  // namespace testing_support
