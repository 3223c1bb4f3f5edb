// The real glimmerfall on a private KWin Wayland session, the program on Xwayland: the pad
// at the bottom of the screen, and the version box, which KWin would minimise, never lost.
// Presses go through Xwayland's XTest.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gtk_menu.h"
#include "kwin_session.h"
#include "process.h"
#include "shared/mound.h"
#include "wait.h"
#include "window_state.h"
#include "x_client.h"

namespace {

using namespace std::chrono_literals;
using display_probe::KwinSession;
using display_probe::Hidden;
using display_probe::Pressed;
using display_probe::Viewable;
using display_probe::WaitUntil;
using display_probe::WindowInfo;
using display_probe::WmState;
using display_probe::XClient;
using display_test::GtkMenu;

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
// KWin with no panel publishes no work area: the pad lies on the screen's bottom edge.
constexpr int kPadLeft = (kScreenWidth - mound::kPadWidth) / 2;
constexpr int kPadTop = kScreenHeight - mound::kPadHeight;
constexpr int kMoundX = kPadLeft + 150, kMoundY = kPadTop + 9;
constexpr const char* kVersionBoxCaption = "バージョン情報";

TEST(GlimmerfallOnKwinWayland, KeepsTheVersionBoxFromBeingLostAndEndsLeavingNothing) {
  KwinSession session(kScreenWidth, kScreenHeight);
  XClient x(session.XDisplay());
  // Another X program's window along the bottom edge, under the pad.
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.event_mask = ButtonPressMask;
  const Window below = XCreateWindow(x.Raw(), DefaultRootWindow(x.Raw()), 0, kScreenHeight - 100,
                                     kScreenWidth, 100, 0, CopyFromParent, InputOutput,
                                     CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
  XMapWindow(x.Raw(), below);
  x.Sync();

  auto program = session.Start(GLIMMERFALL_PATH);
  std::optional<WindowInfo> pad;
  ASSERT_TRUE(WaitUntil(
      [&] {
        pad = x.MappedNamed("Form1");
        return pad.has_value();
      },
      20s))
      << program->Output();
  EXPECT_EQ(pad->x, kPadLeft + mound::Extent().left);
  EXPECT_EQ(pad->y, kPadTop + mound::Extent().top);

  // Presses inside the pad's box but beside the mound reach the window below.
  for (const auto& [px, py] :
       std::vector<std::pair<int, int>>{{kPadLeft + 4, kPadTop + 4}, {kPadLeft + 290, kPadTop + 5}}) {
    Pressed(x, below);
    x.Click(px, py, 1);
    EXPECT_TRUE(WaitUntil([&] { return Pressed(x, below); }, 5s)) << px << "," << py;
  }

  // KWin still settling in may hold the keyboard for a moment, and the menu's keys are
  // lost: then the menu is closed and opened again.
  std::optional<unsigned long> box;
  const auto boxShown = [&] {
    box = x.ManagedNamed(kVersionBoxCaption);
    return box && Viewable(x, *box);
  };
  for (int attempt = 0; attempt < 5 && !boxShown(); ++attempt) {
    x.Click(kMoundX, kMoundY, 3);
    ASSERT_TRUE(WaitUntil([&] { return GtkMenu(x.TopLevels()).has_value(); }, 10s));
    x.PressKey("Down");
    x.PressKey("Return");
    if (WaitUntil(boxShown, 5s)) break;
    x.PressKey("Escape");
    WaitUntil([&] { return !GtkMenu(x.TopLevels()).has_value(); }, 3s);
  }
  ASSERT_TRUE(boxShown()) << program->Output();

  // A taskbar's request to minimise it: KWin makes it iconic, and the program so soon
  // normal again that only the change of its WM_STATE shows it was minimised at all.
  const Atom wmState = XInternAtom(x.Raw(), "WM_STATE", False);
  XSelectInput(x.Raw(), *box, PropertyChangeMask);
  XIconifyWindow(x.Raw(), *box, DefaultScreen(x.Raw()));
  x.Sync();
  XEvent event{};
  EXPECT_TRUE(WaitUntil(
      [&] {
        while (XCheckWindowEvent(x.Raw(), *box, PropertyChangeMask, &event)) {
          if (event.xproperty.atom == wmState) return true;
        }
        return false;
      },
      10s))
      << "KWin did not minimise the box";
  EXPECT_TRUE(WaitUntil(
      [&] { return WmState(x, *box) == NormalState && !Hidden(x, *box) && Viewable(x, *box); },
      10s))
      << "the box stayed minimised";
  EXPECT_TRUE(WaitUntil([&] { return x.HasFocus(*box); }, 10s)) << "the box lost the keyboard";

  x.PressKey("Return");
  ASSERT_TRUE(WaitUntil([&] { return !x.ManagedNamed(kVersionBoxCaption); }, 10s));
  x.Click(kMoundX, kMoundY, 3);
  ASSERT_TRUE(WaitUntil([&] { return GtkMenu(x.TopLevels()).has_value(); }, 10s));
  x.PressKey("Up");
  x.PressKey("Return");
  EXPECT_EQ(program->Wait(10s), 0) << program->Output();
  EXPECT_EQ(program->Output(), "");
  EXPECT_TRUE(x.Named("Form1").empty());
}

}  // namespace
