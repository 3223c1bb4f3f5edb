/*
 * Checks the version box in two stages. The layout tests convert its description to pixels
 * directly, with no dialog opened, and compare positions, texts, fonts and pictures. The others
 * open it through the popup menu on the headless desktop and check where it appears, when its form
 * is loaded and which input closes it. Times are scheduled before the clock runs, so a press on
 * the box has to be worked out from its layout in advance.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <tuple>

#include "toolkit/app.h"
#include "toolkit/errors.h"
#include "toolkit/modal_dialog.h"
#include "ui/version_icon.h"
#include "ui_fixture.h"

namespace headless {
// Stands in the namespace of its argument type, where GoogleTest's lookup finds it, so a failing
// case shows its screen size.
void PrintTo(const DesktopSettings& settings, std::ostream* out) {
  *out << settings.screenWidth << "x" << settings.screenHeight;
}
}  // namespace headless

namespace {

using testing_support::UiTest;

// The work area is made 40 pixels shorter than the screen. At the default 15 twips per pixel, a
// length of 3945 twips comes to 263 pixels.
headless::DesktopSettings Screen(int width, int height, float twipsPerPixel = 15) {
  headless::DesktopSettings settings;
  settings.screenWidth = width;
  settings.screenHeight = height;
  settings.workAreaHeight = height - 40;
  settings.twipsPerPixel = twipsPerPixel;
  return settings;
}

class VersionBoxLayout : public UiTest {
 protected:
  platform::DialogLayout Layout() {
    return toolkit::ToDialogLayout(VersionBox().Description(), State().app.Screen());
  }
};

TEST_F(VersionBoxLayout, IsTheDescribedBoxInPixels) {
  const platform::DialogLayout layout = Layout();
  EXPECT_EQ(layout.caption, "バージョン情報");
  EXPECT_EQ(layout.clientWidth, 263);
  EXPECT_EQ(layout.clientHeight, 75);

  ASSERT_EQ(layout.buttons.size(), 1u);
  const platform::DialogButton& command1 = layout.buttons[0];
  EXPECT_EQ(command1.caption, "OK");
  EXPECT_EQ(command1.x, 205);
  EXPECT_EQ(command1.y, 8);
  EXPECT_EQ(command1.width, 53);
  EXPECT_EQ(command1.height, 23);
  EXPECT_TRUE(command1.isDefault);

  // The labels arrive in the reverse of their numbering: Label3 at index 0, Label1 at index 2.
  ASSERT_EQ(layout.labels.size(), 3u);
  const platform::DialogLabel& label3 = layout.labels[0];
  EXPECT_EQ(label3.text, "Glimmerfall");
  EXPECT_EQ(std::vector<int>({label3.x, label3.y, label3.width, label3.height}),
            std::vector<int>({58, 12, 148, 19}));
  EXPECT_EQ(label3.font.name, "ＭＳ Ｐ明朝");
  EXPECT_FLOAT_EQ(label3.font.points, 11.25f);
  EXPECT_EQ(label3.font.weight, 700);
  EXPECT_EQ(label3.font.charset, 128);

  const platform::DialogLabel& label2 = layout.labels[1];
  EXPECT_EQ(label2.text, "Version 1.0.0");
  EXPECT_EQ(std::vector<int>({label2.x, label2.y, label2.width, label2.height}),
            std::vector<int>({101, 35, 101, 19}));
  EXPECT_EQ(label2.font.name, "Times New Roman");
  EXPECT_FLOAT_EQ(label2.font.points, 9.75f);
  EXPECT_EQ(label2.font.weight, 700);

  const platform::DialogLabel& label1 = layout.labels[2];
  // The wording of this label is left open; it only has to be present and stay on one line.
  EXPECT_FALSE(label1.text.empty());
  EXPECT_EQ(label1.text.find('\n'), std::string::npos);
  EXPECT_EQ(std::vector<int>({label1.x, label1.y, label1.width, label1.height}),
            std::vector<int>({52, 62, 185, 15}));
  EXPECT_EQ(label1.font.weight, 400);

  // A white line, a window-text line two pixels wide below it, and white again: one
  // engraved separator across the box once clipped.
  ASSERT_EQ(layout.lines.size(), 3u);
  using Line = std::tuple<int, int, int, int, int, std::uint32_t>;
  // Each entry is x1, y1, x2, y2, width and colour. The x values run from below 0 to 688 in a box
  // 263 pixels wide, so clipping leaves lines that cross it completely.
  const Line expected[] = {{-9, 58, 688, 58, 1, 0xFFFFFF},
                           {-3, 59, 688, 59, 2, platform::kSystemTextColour},
                           {-4, 58, 688, 58, 1, 0xFFFFFF}};
  // Index 0 is reported as Line1(2), because the control numbers in the message start at 2.
  for (std::size_t i = 0; i < 3; ++i) {
    const platform::DialogLine& line = layout.lines[i];
    EXPECT_EQ(Line(line.x1, line.y1, line.x2, line.y2, line.width, line.colour), expected[i])
        << "Line1(" << i + 2 << ")";
  }

  // Image1 and the window icon are the same picture, at its natural size.
  const toolkit::Icon icon = ui::VersionIcon();
  ASSERT_EQ(layout.images.size(), 1u);
  EXPECT_EQ(layout.images[0].x, 12);
  EXPECT_EQ(layout.images[0].y, 14);
  EXPECT_EQ(layout.images[0].width, 32);
  EXPECT_EQ(layout.images[0].height, 32);
  EXPECT_EQ(layout.images[0].pixels, icon.pixels);
  // The icon is held by pointer, so this must stop the test before the next line dereferences it.
  ASSERT_NE(layout.icon, nullptr);
  EXPECT_EQ(layout.icon->pixels, icon.pixels);
}

class VersionBoxOnA12TwipScreen : public UiTest {
 protected:
  VersionBoxOnA12TwipScreen() : UiTest(Screen(1920, 1080, 12)) {}
};

TEST_F(VersionBoxOnA12TwipScreen, TruncatesTwipsToPixels) {
  const platform::DialogLayout layout =
      toolkit::ToDialogLayout(VersionBox().Description(), State().app.Screen());
  EXPECT_EQ(layout.clientWidth, 328);    // 3945 / 12 = 328.75
  EXPECT_EQ(layout.lines[0].x2, 860);    // 10330 / 12 = 860.83
  EXPECT_EQ(layout.lines[0].x1, -11);    // -135 / 12 = -11.25
  EXPECT_EQ(layout.images[0].width, 32);  // a picture keeps its natural size
}

TEST(ModalDialogDescription, RefusesAFrameThePlatformCannotDraw) {
  headless::HeadlessDesktop desktop;
  toolkit::App app(desktop);
  toolkit::DialogDescription sizable;
  sizable.borderStyle = 2;
  // Caught by hand, because EXPECT_THROW would check the type of the error but not its number.
  try {
    toolkit::ToDialogLayout(sizable, app.Screen());
    ADD_FAILURE() << "accepted";
  } catch (const toolkit::RuntimeError& error) {
    EXPECT_EQ(error.Number(), toolkit::kInvalidProcedureCall);
  }
}

class VersionBoxCentred : public UiTest,
                          public ::testing::WithParamInterface<headless::DesktopSettings> {
 protected:
  VersionBoxCentred() : UiTest(GetParam()) {}
};

TEST_P(VersionBoxCentred, OpensAnyNumberOfTimesCentredAndLoadedOnlyWhileOpen) {
  constexpr int kTimes = 4;
  std::vector<bool> loadedWhileOpen;
  std::vector<int> windowsWhileOpen;
  desktop.SetFrameObserver(10, [&](std::int64_t nowMs) {
    // The observer runs every 10 ms but keeps the samples at 500, 1500 and so on up to 5500: one
    // before the first opening, one during each of the four, and one after the last.
    if (nowMs % 1000 != 500) return;
    loadedWhileOpen.push_back(IsLoaded(ui::kVersionBoxName));
    // The dialog is the box's one window: no hidden window of its own beside it.
    int windows = 0;
    for (const auto& window : desktop.Windows()) windows += window.name == ui::kVersionBoxName;
    windowsWhileOpen.push_back(windows);
  });
  for (int i = 0; i < kTimes; ++i) {
    // The first round starts at 1000: right press at 1100, choice at 1200, Return at 1800. The
    // sample at 1500 therefore falls while the box is open, and it is closed again before the next
    // round.
    const std::int64_t start = 1000 * (i + 1);
    ChooseFromMenu(start + 100, start + 200, kMenuVersion);
    desktop.ScheduleKey(start + 800, "Return");
  }
  // Runs to 5500 so that the last sample, with the box closed, is taken too.
  desktop.RunUntil(1000 * (kTimes + 1) + 500);

  EXPECT_EQ(loadedWhileOpen, std::vector<bool>({false, true, true, true, true, false}));
  // One zero for each of the six samples.
  EXPECT_EQ(windowsWhileOpen, std::vector<int>(kTimes + 2, 0));
  const auto& dialogs = desktop.Dialogs();
  ASSERT_EQ(dialogs.size(), std::size_t{kTimes});
  const auto metrics = desktop.Screen();
  for (const auto& dialog : dialogs) {
    EXPECT_EQ(dialog.caption, "バージョン情報");
    EXPECT_EQ(dialog.result, 0) << "closed by OK";
    const int leftMargin = dialog.bounds.x;
    const int rightMargin = metrics.width - dialog.bounds.x - dialog.bounds.width;
    const int topMargin = dialog.bounds.y;
    const int bottomMargin = metrics.height - dialog.bounds.y - dialog.bounds.height;
    // An odd number of spare pixels cannot be split evenly, as 7 gives 3 and 4, so a difference of
    // one is allowed. The opening time tells which round failed.
    EXPECT_LE(std::abs(leftMargin - rightMargin), 1) << dialog.openedMs;
    EXPECT_LE(std::abs(topMargin - bottomMargin), 1) << dialog.openedMs;
  }
  EXPECT_FALSE(IsLoaded(ui::kVersionBoxName));
}

// The last screen is odd in both directions and the others even, so a box of one size meets both
// even and odd spare space.
INSTANTIATE_TEST_SUITE_P(Screens, VersionBoxCentred,
                         ::testing::Values(Screen(1920, 1080), Screen(1280, 720),
                                           Screen(1021, 767)));

class VersionBoxInput : public UiTest {};

TEST_F(VersionBoxInput, EnterPressesOk) {
  ChooseFromMenu(100, 200, kMenuVersion);
  desktop.ScheduleKey(400, "Return");
  // Stops at the very time of the key, so Return has to close the box at once.
  desktop.RunUntil(400);

  ASSERT_EQ(desktop.Dialogs().size(), 1u);
  // The result is the index of the pressed button, and OK is the box's one button.
  EXPECT_EQ(desktop.Dialogs()[0].result, 0);
  EXPECT_FALSE(IsLoaded(ui::kVersionBoxName));
  EXPECT_EQ(desktop.Menus().back().result, kMenuVersion);
}

// Had Escape closed the box at 400, the left press at 500 would have launched a firework and the
// right press at 550 opened a second menu. The counts at the end rule out both.
TEST_F(VersionBoxInput, EscapeAndPressesElsewhereLeaveItOpenUntilTheCloseBox) {
  ChooseFromMenu(100, 200, kMenuVersion);
  desktop.ScheduleKey(400, "Escape");
  // The launch pad takes no input while the box is open.
  Press(500, OnMound(), platform::kLeftButton);
  Press(550, OnMound(), platform::kRightButton);
  // The spot is computed before the box opens, from the same description and screen size.
  Press(700, VersionBoxHit(headless::DialogWindow::kCloseBoxHit), platform::kLeftButton);
  desktop.RunUntil(2000);

  ASSERT_EQ(desktop.Dialogs().size(), 1u);
  // Closing without a button is reported as -1, which tells the close box from OK.
  EXPECT_EQ(desktop.Dialogs()[0].result, -1) << "open until the close box";
  EXPECT_EQ(desktop.Menus().size(), 1u);
  EXPECT_TRUE(Pad().Fireworks().empty());
  EXPECT_FALSE(IsLoaded(ui::kVersionBoxName));
}

}  // namespace
