// What a person sees the program do, the same on every backend: the launch pad, presses
// beside it, a launch, the menu, the version box and the exit.
#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "menu_text.h"
#include "program_on_display.h"
#include "shared/mound.h"
#include "wait.h"

namespace display_test {
namespace {

using display_probe::Image;
using display_probe::Rect;
using display_probe::WaitUntil;
using display_probe::WindowInfo;

const std::vector<Rect> kMoundRectangles = mound::Rectangles<Rect>();

// In y-x bands, as the mound's rectangles are listed.
std::vector<Rect> Sorted(std::vector<Rect> rects) {
  std::sort(rects.begin(), rects.end(), [](const Rect& a, const Rect& b) {
    return std::tie(a.top, a.left) < std::tie(b.top, b.left);
  });
  return rects;
}

using ProgramBehaviour = ProgramOnDisplay;

TEST_F(ProgramBehaviour, TheLaunchPadIsTheMoundAtTheBottomCentreShowingItsPicture) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());

  // The mound's rectangles, in the pad's 303 x 11 rectangle at the bottom centre.
  EXPECT_TRUE(Pad().overrideRedirect);
  std::vector<Rect> onScreen;
  for (const Rect& r : kMoundRectangles) {
    const int top = kScreenHeight - kPadHeight;
    onScreen.push_back({kPadLeft + r.left, top + r.top, kPadLeft + r.right, top + r.bottom});
  }
  EXPECT_EQ(Sorted(ShapeOnScreen(kPadName)), onScreen);

  // The rocket layer waits, hidden, until a rocket flies.
  EXPECT_FALSE(X().MappedNamed(kLayerName));

  std::map<std::uint32_t, int> counts;
  ASSERT_TRUE(WaitUntil([&] { return PadShowsTheMound(&counts); }, 10s))
      << "the screen under the pad is not the mound over the witness";
  EXPECT_EQ(counts, mound::kColourCounts);
}

TEST_F(ProgramBehaviour, PressesBesideTheMoundReachTheWindowBelow) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const Point pad = PadOrigin();
  // Inside the pad's rectangle but outside the mound: above it, and left of its base.
  X().Click(pad.x + 150, pad.y + 1, 1);
  X().Click(pad.x, pad.y + 9, 3);
  X().Click(pad.x + 110, pad.y + 2, 2);
  ASSERT_TRUE(WaitUntil([&] { return Witness().Presses().size() == 3; }, 10s));
  EXPECT_TRUE(X().Named(kBurstName).empty()) << "a press beside the mound launched";

  PressMound(1);
  ASSERT_TRUE(WaitUntil([&] { return !X().Named(kBurstName).empty(); }, 10s))
      << "a press on the mound launches";
  const auto presses = Witness().Presses();
  ASSERT_EQ(presses.size(), 3u) << "a press on the mound went through it";
  EXPECT_EQ(presses[0].x, pad.x + 150);
  EXPECT_EQ(presses[0].y, pad.y + 1);
  EXPECT_EQ(presses[1].button, 3);
  EXPECT_EQ(presses[2].button, 2);
  EXPECT_EQ(X().Named(kBurstName).size(), 1u);
}

TEST_F(ProgramBehaviour, ALaunchShowsTheRisingRocketThenAChangingBurstAndLeavesNothingBehind) {
  ASSERT_NO_FATAL_FAILURE(StartProgramAndSettle());
  const Image before = X().GrabScreen();
  const int launchX = PadOrigin().x + 150;
  PressMound(1);

  // The rocket: a few pixels of the full-screen layer, white and silver, straight above
  // the launch, rising.
  std::optional<int> start;
  ASSERT_TRUE(WaitUntil(
      [&] {
        const auto frame = StableFrame(kLayerName);
        if (!frame || frame->shape.empty()) return false;
        const auto colours = ColoursInside(*frame);
        for (const Rect& r : frame->shape) {
          if (r.left < launchX - 3 || r.right > launchX + 4) return false;
        }
        const bool rocketColours =
            colours.contains(kWhite) &&
            std::all_of(colours.begin(), colours.end(), [](const auto& entry) {
              return entry.first == kWhite || entry.first == kSilver;
            });
        if (!rocketColours) return false;
        if (!start) start = frame->shape.front().top;
        return frame->shape.front().top < *start - 10;
      },
      30s))
      << (start ? "the rocket does not rise" : "no rocket seen on the layer");

  // The burst: a full-screen window whose shape changes from frame to frame and whose
  // visible pixels are its colour, never the witness.
  std::set<std::vector<Rect>> shapes;
  ASSERT_TRUE(WaitUntil(
      [&] {
        const auto frame = StableFrame(kBurstName);
        if (!frame || frame->shape.empty()) return false;
        if (ColoursInside(*frame).contains(kWitnessColour)) return false;
        shapes.insert(frame->shape);
        return shapes.size() >= 3;
      },
      30s, 20ms))
      << "saw " << shapes.size() << " burst shapes";

  // Every spark fades: the burst window closes and the layer is hidden. A firework lives
  // a fixed number of ticks, which a busy machine stretches.
  ASSERT_TRUE(WaitUntil(
      [&] {
        const auto layer = X().Named(kLayerName);
        return X().Named(kBurstName).empty() && layer.size() == 1 && !layer[0].mapped;
      },
      60s))
      << "the firework's windows are still there";
  // The pad repaints what the burst window uncovered as soon as it gets round to it.
  const std::string left = ScreenDifferenceAfterWaiting(X(), before, 15s);
  EXPECT_TRUE(left.empty()) << "the screen differs from before the launch: " << left;
}

TEST_F(ProgramBehaviour, ARightPressOpensTheMenuAtThePointerAndEscapeClosesIt) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const Point pad = PadOrigin();
  const auto menu = OpenMenu(200);
  ASSERT_TRUE(menu) << "no popup menu";
  EXPECT_NEAR(menu->x, pad.x + 200, 4);
  // Too low for the screen: the menu opens upwards from the pointer instead.
  EXPECT_LE(menu->y + menu->height, kScreenHeight);
  EXPECT_GT(menu->height, 30);

  // Its two commands are written in it, one line each.
  const std::vector<TextLine> lines = MenuLines(X(), *menu, pad.x + 40, pad.y + 9);
  EXPECT_EQ(lines.size(), 2u) << "expected two lines of item text";

  X().PressKey("Escape");
  ASSERT_TRUE(WaitUntil([&] { return !MenuWindow(); }, 10s));
  EXPECT_FALSE(VersionBox()) << "Escape chose a command";
  EXPECT_TRUE(Program().Running());
}

TEST_F(ProgramBehaviour, TheVersionBoxIsModalCentredAndClosesOnEnterButNotOnEscape) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE("opening " + std::to_string(opening + 1));
    ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(Command::kVersionBox));
    ASSERT_TRUE(WaitUntil([&] { return VersionBox().has_value(); }, 10s));
    const WindowInfo box = VersionBox().value();
    EXPECT_NEAR(box.x, (kScreenWidth - box.width) / 2, 1);
    EXPECT_NEAR(box.y, (kScreenHeight - box.height) / 2, 1);

    // While it is open the launch pad takes no presses, and Escape does not close it.
    PressMound(1);
    X().MovePointer(box.x + box.width / 2, box.y + box.height / 2);
    X().PressKey("Escape");
    EXPECT_FALSE(WaitUntil([&] { return !VersionBox(); }, 1s)) << "Escape closed the box";
    X().PressKey("Return");
    ASSERT_TRUE(WaitUntil([&] { return !VersionBox(); }, 10s)) << "Enter did not close it";
    EXPECT_TRUE(X().Named(kBurstName).empty()) << "the pad took a press under the box";
    EXPECT_TRUE(Program().Running());
  }
}

// The mapped windows that are none of these.
std::vector<WindowInfo> Besides(const std::vector<WindowInfo>& windows,
                                const std::vector<WindowInfo>& known) {
  std::vector<WindowInfo> others;
  for (const WindowInfo& window : windows) {
    const bool isKnown = std::any_of(known.begin(), known.end(),
                                     [&](const WindowInfo& k) { return k.id == window.id; });
    if (!isKnown) others.push_back(window);
  }
  return others;
}

// A first start explains itself: resting the pointer on the mound brings the system's
// tooltip, with text in it, and leaving takes it away. Over an open menu or version box no
// tooltip comes, however long the pointer rests on the mound.
TEST_F(ProgramBehaviour, ThePadsToolTipShowsOnARestButNeverOverTheMenuOrTheVersionBox) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const Point pad = PadOrigin();
  const std::vector<WindowInfo> started = MappedProgramWindows();
  X().MovePointer(pad.x + 150, pad.y - 200);
  X().MovePointer(pad.x + 150, pad.y + 9);
  std::vector<WindowInfo> tips;
  ASSERT_TRUE(WaitUntil([&] { return !(tips = Besides(MappedProgramWindows(), started)).empty(); },
                        10s))
      << "no tooltip after resting on the mound";
  ASSERT_EQ(tips.size(), 1u);
  const WindowInfo tip = tips[0];
  EXPECT_FALSE(DarkTextLines(X().Grab(tip.x, tip.y, tip.width, tip.height), 2).empty())
      << "the tooltip shows no text";
  X().MovePointer(pad.x + 150, pad.y - 300);
  EXPECT_TRUE(WaitUntil([&] { return Besides(MappedProgramWindows(), started).empty(); }, 10s))
      << "the tooltip stays after the pointer left";

  ASSERT_TRUE(OpenMenu()) << "no popup menu";
  // The menu's own windows, as they are at once: a tooltip would come after a rest.
  const std::vector<WindowInfo> withTheMenu = MappedProgramWindows();
  X().MovePointer(pad.x + 100, pad.y + 9);
  EXPECT_FALSE(WaitUntil([&] { return !Besides(MappedProgramWindows(), withTheMenu).empty(); },
                         2s))
      << "a tooltip over the menu";
  X().PressKey("Escape");
  ASSERT_TRUE(WaitUntil([&] { return !MenuWindow(); }, 10s));

  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(Command::kVersionBox));
  ASSERT_TRUE(WaitUntil([&] { return VersionBox().has_value(); }, 10s));
  const std::vector<WindowInfo> withTheBox = MappedProgramWindows();
  X().MovePointer(pad.x + 150, pad.y - 200);
  X().MovePointer(pad.x + 150, pad.y + 9);
  EXPECT_FALSE(WaitUntil([&] { return !Besides(MappedProgramWindows(), withTheBox).empty(); },
                         2s))
      << "a tooltip over the version box";
  X().PressKey("Return");
  ASSERT_TRUE(WaitUntil([&] { return !VersionBox(); }, 10s));
}

TEST_F(ProgramBehaviour, TheExitCommandEndsWithStatusZeroAndLeavesNoWindow) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  PressMound(1);
  ASSERT_TRUE(WaitUntil([&] { return X().MappedNamed(kLayerName).has_value(); }, 15s))
      << "no firework in flight";
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(Command::kExit));
  EXPECT_EQ(Program().Wait(30s), 0) << Program().Output();
  // The server drops a client's windows once it sees the connection closed, which can
  // come a moment after the process has gone.
  const auto windowsLeft = [&] {
    std::vector<std::string> left;
    for (const char* name : {kPadName, kLayerName, kBurstName}) {
      if (!X().Named(name).empty()) left.push_back(name);
    }
    for (const WindowInfo& window : MappedProgramWindows()) {
      left.push_back(window.name + " " + std::to_string(window.width) + "x" +
                     std::to_string(window.height));
    }
    return left;
  };
  std::vector<std::string> left;
  EXPECT_TRUE(WaitUntil([&] { return (left = windowsLeft()).empty(); }, 10s))
      << "windows are left: " << ::testing::PrintToString(left);
  EXPECT_EQ(Program().Output(), "");
}

}  // namespace
}  // namespace display_test
