#include <gtest/gtest.h>

#include <map>

#include "program_fixture.h"
#include "region_helpers.h"
#include "shared/mound.h"
#include "toolkit/app.h"

namespace {

using testing_support::ProgramTest;
using testing_support::RectsOf;

// Fills the desktop behind the windows. Pixels of this colour are skipped when counting, so it
// must not be one of the mound's own colours.
constexpr std::uint32_t kDesktop = 0x203040;

class LaunchPadStart : public ProgramTest {
 protected:
  void SetUp() override { program.Start(); }
};

TEST_F(LaunchPadStart, PadIsTheMoundAtTheBottomCentreOfTheWorkArea) {
  EXPECT_FLOAT_EQ(Pad().Width(), 4545);
  EXPECT_FLOAT_EQ(Pad().Height(), 165);
  // 28800 - 4545 = 24255, halved with truncation.
  EXPECT_FLOAT_EQ(Pad().Left(), 12127);
  EXPECT_FLOAT_EQ(Pad().Top(), 15600 - 165);

  // The twips above divided by 15 and truncated: 12127 / 15 gives 808, 15435 / 15 gives 1029, 4545
  // / 15 gives 303 and 165 / 15 gives 11.
  const auto window = WindowOf(Pad());
  EXPECT_TRUE(window.visible);
  EXPECT_EQ(window.bounds.x, 808);
  EXPECT_EQ(window.bounds.y, 1029);
  EXPECT_EQ(window.bounds.width, 303);
  EXPECT_EQ(window.bounds.height, 11);
  ASSERT_TRUE(window.region.has_value());
  EXPECT_EQ(*window.region, mound::Rectangles<gdi::RECT>());
}

// The pad says what a press does, in the program's own text: the headless desktop, as the
// recorder, shows every text as the program names it. Nothing else of it is on screen.
TEST_F(LaunchPadStart, PadCarriesTheToolTipThatExplainsItAndNoOtherWindowDoes) {
  EXPECT_EQ(WindowOf(Pad()).toolTip,
            "クリックで花火を打ち上げます。右クリックでメニューを開きます（終了もここから）。");
  for (const auto& window : desktop.Windows()) {
    if (window.hwnd != WindowOf(Pad()).hwnd) {
      EXPECT_EQ(window.toolTip, "") << window.name;
    }
  }
}

TEST_F(LaunchPadStart, ScreenShowsExactlyTheMoundPixels) {
  const auto screen = desktop.Composite(kDesktop);
  std::map<std::uint32_t, int> colours;
  int outsideThePicture = 0;
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      const std::uint32_t pixel = screen.At(x, y);
      if (pixel == kDesktop) continue;
      // The window's bounds are half-open: columns 808 to 1110 and rows 1029 to 1039 belong to it.
      if (x < 808 || x >= 808 + 303 || y < 1029 || y >= 1029 + 11) ++outsideThePicture;
      ++colours[pixel];
    }
  }
  EXPECT_EQ(outsideThePicture, 0);
  // Comparing whole maps also catches a colour the mound does not have, not just a wrong count.
  EXPECT_EQ(colours, mound::kColourCounts);
  // The ladder's left upright: black at its top, silver below.
  EXPECT_EQ(screen.At(808 + 105, 1029 + 3), 0x000000u);
  EXPECT_EQ(screen.At(808 + 105, 1029 + 4), 0xC0C0C0u);
  EXPECT_EQ(screen.At(808 + 1, 1029 + 9), 0x000000u);
}

TEST_F(LaunchPadStart, NothingRunsAndTheRocketLayerWaitsHidden) {
  EXPECT_FALSE(Pad().FrameTimer().Enabled());
  auto& layer = State().rocketLayer;
  EXPECT_FALSE(layer.Visible());
  // A layer's Tag is a region handle, a comma and a mode: here no region is pending and the mode
  // is 1.
  EXPECT_EQ(layer.Tag(), "0,1");
  EXPECT_FLOAT_EQ(layer.Width(), 28800);
  EXPECT_FLOAT_EQ(layer.Height(), 15600);

  std::vector<std::string> loaded;
  for (auto* form : State().app.LoadedForms()) loaded.push_back(form->Name());
  EXPECT_EQ(loaded, (std::vector<std::string>{"Form1", "frm_RGN_Picture", "frmHYU"}));
  EXPECT_FALSE(State().regionKit.Pictures().Visible());

  // Five seconds without input must neither load another form nor raise a message box.
  desktop.RunUntil(5000);
  EXPECT_TRUE(State().app.LoadedForms().size() == 3);
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

TEST_F(LaunchPadStart, LiveObjectsAreWhatTheWindowsOwn) {
  const auto now = gdi::CountLiveObjects();
  EXPECT_EQ(now.regions, 1);   // the mound, owned by the pad's window
  EXPECT_EQ(now.brushes, 0);
  EXPECT_EQ(now.surfaces, 2);  // the pad's back buffer, the mound picture
}

TEST_F(LaunchPadStart, PressesBesideTheMoundReachTheDesktop) {
  // Inside the pad's rectangle but outside its shape: the top-left corner, a gap of row 3.
  desktop.SchedulePress(100, 808, 1029, platform::kLeftButton);
  desktop.SchedulePress(200, 808 + 110, 1029 + 3, platform::kLeftButton);
  desktop.RunUntil(1000);
  EXPECT_EQ(desktop.DesktopPresses(), 2);
  EXPECT_TRUE(Pad().Fireworks().empty());
  EXPECT_FALSE(Pad().FrameTimer().Enabled());
}

// The pad's top edge is the work area's bottom edge less the pad's height, wherever the
// work area starts: below a top panel too, and on the screen whatever is reported.
struct Placement {
  const char* name;
  headless::DesktopSettings settings;
  float left, top;
};

class LaunchPadOnOtherScreens : public ::testing::TestWithParam<Placement> {};

TEST_P(LaunchPadOnOtherScreens, SitsAtTheBottomCentreOfTheWorkArea) {
  headless::HeadlessDesktop desktop(GetParam().settings);
  program::Program program(desktop);
  program.Start();
  app::LaunchPad& pad = program.State().launchPad;
  EXPECT_FLOAT_EQ(pad.Left(), GetParam().left);
  EXPECT_FLOAT_EQ(pad.Top(), GetParam().top);
  EXPECT_EQ(desktop.Window(pad.hwnd())->bounds.y, static_cast<int>(GetParam().top / 15));

  // What it launches rises from its top edge, the rocket layer reaching down to there.
  const auto bounds = desktop.Window(pad.hwnd())->bounds;
  desktop.SchedulePress(100, bounds.x + 150, bounds.y + 9, platform::kLeftButton);
  desktop.RunUntil(100);
  ASSERT_EQ(pad.Fireworks().size(), 1u);
  EXPECT_EQ(pad.Fireworks().front()->rocketY, GetParam().top + pad.Height());
  EXPECT_FLOAT_EQ(program.State().rocketLayer.Height(), GetParam().top + pad.Height());
}

INSTANTIATE_TEST_SUITE_P(
    WorkAreas, LaunchPadOnOtherScreens,
    ::testing::Values(
        // (19200 - 4545) = 14655, odd: truncated to 7327.
        Placement{"BottomPanel", {.screenWidth = 1280, .screenHeight = 800, .workAreaHeight = 738},
                  7327, 738 * 15 - 165},
        // A GNOME top bar: the work area 0,32,1920,1048.
        Placement{"TopBar", {.workAreaHeight = 1048, .workAreaTop = 32}, 12127, 1080 * 15 - 165},
        Placement{"PanelsAtTopAndBottom", {.workAreaHeight = 1000, .workAreaTop = 30}, 12127,
                  1030 * 15 - 165},
        Placement{"WholeScreen", {.workAreaHeight = 1080}, 12127, 1080 * 15 - 165}),
    [](const auto& info) { return std::string(info.param.name); });

// A window manager reporting a work area of 1 pixel, shorter than the pad.
class LaunchPadAboveATinyWorkArea : public ProgramTest {
 protected:
  LaunchPadAboveATinyWorkArea() : ProgramTest(headless::DesktopSettings{.workAreaHeight = 1}) {}
};

TEST_F(LaunchPadAboveATinyWorkArea, StaysOnTheScreenWhereAPressReachesIt) {
  program.Start();
  // Aligning to the bottom of the work area would give 15 - 165 = -150 twips, above the screen, so
  // the top is held at 0.
  EXPECT_FLOAT_EQ(Pad().Top(), 0);
  const auto pad = WindowOf(Pad());
  EXPECT_EQ(pad.bounds.y, 0);
  // Row 9 is the last row of the mound's shape, so this press hits the pad and not the desktop.
  desktop.SchedulePress(100, pad.bounds.x + 150, 9, platform::kLeftButton);
  desktop.RunUntil(100);
  EXPECT_EQ(Pad().Fireworks().size(), 1u);
}

// A screen too wide to measure in 32-bit twips: placing the pad overflows.
class LaunchPadOnAnUnmeasurableScreen : public ProgramTest {
 protected:
  // 150,000,000 pixels times 15 is 2,250,000,000 twips, above the 32-bit signed maximum of
  // 2,147,483,647.
  LaunchPadOnAnUnmeasurableScreen()
      : ProgramTest(headless::DesktopSettings{.screenWidth = 150'000'000}) {}
};

TEST_F(LaunchPadOnAnUnmeasurableScreen, AnUntrappedStartUpErrorIsReportedAndEndsTheProgram) {
  EXPECT_THROW(program.Start(), headless::ProcessEnded);
  // ASSERT stops the test here if no box was recorded, because the next lines index the first one.
  ASSERT_EQ(desktop.MessageBoxes().size(), 1u);
  EXPECT_EQ(desktop.MessageBoxes()[0].caption, "Glimmerfall");
  EXPECT_EQ(desktop.MessageBoxes()[0].text, "Run-time error '6':\n\nOverflow");
}

}  // namespace
