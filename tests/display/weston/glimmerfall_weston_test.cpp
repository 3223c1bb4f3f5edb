// The real glimmerfall on a private Weston, the program on Xwayland: Weston's window manager
// once fell over when the version box opened. Presses go through Xwayland's XTest.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <optional>
#include <string>

#include "gtk_menu.h"
#include "process.h"
#include "shared/mound.h"
#include "wait.h"
#include "weston_session.h"
#include "window_state.h"
#include "x_client.h"

namespace {

using namespace std::chrono_literals;
using display_probe::Viewable;
using display_probe::WaitUntil;
using display_probe::WestonSession;
using display_probe::WindowInfo;
using display_probe::XClient;
using display_test::GtkMenu;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
constexpr const char* kVersionBoxCaption = "バージョン情報";

TEST(GlimmerfallOnWeston, OpensTheVersionBoxWithoutUpsettingWestonAndEndsLeavingNothing) {
  WestonSession session(kScreenWidth, kScreenHeight);
  XClient x(session.XDisplay());
  auto program = session.Start(GLIMMERFALL_PATH);
  std::optional<WindowInfo> pad;
  ASSERT_TRUE(WaitUntil(
      [&] {
        pad = x.MappedNamed("Form1");
        return pad.has_value();
      },
      20s))
      << program->Output();
  // Where Weston's panel left the pad: a press on the mound's middle.
  const int moundX = pad->x - mound::Extent().left + 150;
  const int moundY = pad->y - mound::Extent().top + 9;

  std::optional<unsigned long> box;
  const auto boxShown = [&] {
    box = x.FramedNamed(kVersionBoxCaption);
    return box && Viewable(x, *box);
  };
  x.Click(moundX, moundY, 3);
  ASSERT_TRUE(WaitUntil([&] { return GtkMenu(x.TopLevels()).has_value(); }, 10s));
  x.PressKey("Down");
  x.PressKey("Return");
  ASSERT_TRUE(WaitUntil(boxShown, 10s)) << program->Output();
  EXPECT_FALSE(WaitUntil([&] { return !session.Running(); }, 1s)) << "Weston fell over";

  // A taskbar's request to minimise it: whatever Weston makes of it, the box is back and
  // takes Enter. Weston leaves X's focus at PointerRoot, so Enter is what shows the keyboard.
  XIconifyWindow(x.Raw(), *box, DefaultScreen(x.Raw()));
  x.Sync();
  EXPECT_TRUE(WaitUntil([&] { return Viewable(x, *box); }, 10s)) << "the box stayed minimised";
  ASSERT_TRUE(session.Running()) << "Weston fell over";

  x.PressKey("Return");
  ASSERT_TRUE(WaitUntil([&] { return !x.FramedNamed(kVersionBoxCaption); }, 10s));
  x.Click(moundX, moundY, 3);
  ASSERT_TRUE(WaitUntil([&] { return GtkMenu(x.TopLevels()).has_value(); }, 10s));
  x.PressKey("Up");
  x.PressKey("Return");
  EXPECT_EQ(program->Wait(10s), 0) << program->Output();
  EXPECT_EQ(program->Output(), "");
  EXPECT_TRUE(x.Named("Form1").empty());
  EXPECT_TRUE(session.Running()) << "Weston fell over";
}

}  // namespace
