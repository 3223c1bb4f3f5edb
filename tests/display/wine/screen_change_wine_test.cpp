// glimmerfall.exe under Wine while the screen changes beneath the open version box: the box
// goes where opening it on the new screen would put it, and still closes with Enter.
#include <string>
#include <vector>

#include "process.h"
#include "wait.h"
#include "wine_program_test.h"

namespace wine_test {
namespace {

void RunXrandr(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{"xrandr"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  display_probe::Process xrandr(argv, {"DISPLAY=" + SessionDisplay()});
  xrandr.Wait(10s);
}

// A 1280 x 720 mode beside Xvfb's own; the session's screen and work area are put back for
// the tests that follow.
class ScreenChangeUnderWine : public WineProgramTest {
 protected:
  void SetUp() override {
    // Made by the first test of a session; the later ones find it there.
    RunXrandr({"--newmode", "1280x720", "74.48", "1280", "1336", "1472", "1664", "720", "721",
               "724", "746", "-hsync", "+vsync"});
    RunXrandr({"--addmode", "screen", "1280x720"});
  }
  void TearDown() override {
    Change("mode", 1920, 1080);
    Change("work-area", 1920, 1080);
  }

  void Change(const std::string& what, int width, int height) {
    RunInSession({SCREEN_CHANGE_DRIVER_EXE, what, std::to_string(width), std::to_string(height)});
  }

  // The box opened from the menu's first line, with its frame, on the screen.
  std::optional<display_probe::WindowInfo> OpenVersionBox() {
    const auto menu = OpenMenu();
    if (!menu) return std::nullopt;
    const std::vector<TextLine> lines = MenuLines(*menu);
    if (lines.size() != 2) return std::nullopt;
    Choose(*menu, lines[0]);
    if (!WaitMapped(kVersionBoxCaption, true)) return std::nullopt;
    return Mapped(kVersionBoxCaption);
  }

  // Waits for the box to be centred on a screen of that size; says where it is if not.
  void ExpectCentredOn(int width, int height) {
    std::optional<display_probe::WindowInfo> box;
    EXPECT_TRUE(display_probe::WaitUntil(
        [&] {
          box = Mapped(kVersionBoxCaption);
          return box && box->x == (width - box->width) / 2 && box->y == (height - box->height) / 2;
        },
        10s))
        << "the box is at " << (box ? box->x : -1) << ", " << (box ? box->y : -1);
  }

  void CloseWithEnter() {
    X().PressKey("Return");
    EXPECT_TRUE(WaitMapped(kVersionBoxCaption, false));
  }
};

TEST_F(ScreenChangeUnderWine, TheVersionBoxGoesToTheCentreOfANewDisplayMode) {
  StartProgram();
  ASSERT_TRUE(OpenVersionBox()) << "no version box";
  ExpectCentredOn(1920, 1080);
  ASSERT_NO_FATAL_FAILURE(Change("mode", 1280, 720));
  ExpectCentredOn(1280, 720);
  CloseWithEnter();
}

// Dragged down to where a panel now comes, the box goes back to the centre.
TEST_F(ScreenChangeUnderWine, TheVersionBoxDraggedAsideComesBackWhenTheWorkAreaChanges) {
  StartProgram();
  const auto box = OpenVersionBox();
  ASSERT_TRUE(box) << "no version box";
  // By its caption, just below the frame's top edge.
  const int captionX = box->x + box->width / 2;
  const int captionY = box->y + 10;
  X().Drag(captionX, captionY, captionX - 400, captionY + 450);
  ASSERT_TRUE(display_probe::WaitUntil(
      [&] {
        const auto moved = Mapped(kVersionBoxCaption);
        return moved && moved->y > box->y + 400;
      },
      5s))
      << "the drag did not move the box";
  ASSERT_NO_FATAL_FAILURE(Change("work-area", 1920, 1000));
  ExpectCentredOn(1920, 1080);
  CloseWithEnter();
}

}  // namespace
}  // namespace wine_test
