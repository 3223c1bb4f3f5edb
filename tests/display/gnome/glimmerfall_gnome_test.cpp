// The real glimmerfall on a private GNOME Shell (Wayland, the program on Xwayland), seen the
// way a person sees it: the shell's own screenshots, presses through mutter's remote
// desktop pointer. A fullscreen native Wayland window of the test's own lies under
// everything: its colour shows where the program is see-through.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gnome_session.h"
#include "process.h"
#include "shared/mound.h"
#include "wait.h"
#include "x_client.h"

namespace {

using namespace std::chrono_literals;
using display_probe::GnomeSession;
using display_probe::Image;
using display_probe::Process;
using display_probe::WaitUntil;
using display_probe::WindowInfo;
using display_probe::XClient;

constexpr std::uint32_t kWitnessColour = 0x123456;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
// GNOME's top bar takes the top 32 pixels: the work area is 0,32 1920x1048, and its bottom
// edge the screen's.
constexpr int kPadLeft = 808;
constexpr int kPadTop = kScreenHeight - mound::kPadHeight;
constexpr const char* kVersionBoxCaption = "バージョン情報";

std::vector<long> WorkArea(XClient& x) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(x.Raw(), DefaultRootWindow(x.Raw()),
                         XInternAtom(x.Raw(), "_NET_WORKAREA", False), 0, 4, False, XA_CARDINAL,
                         &type, &format, &count, &after, &data) == Success &&
      data && format == 32) {
    const auto* longs = reinterpret_cast<const long*>(data);
    values.assign(longs, longs + count);
  }
  if (data) XFree(data);
  return values;
}

// The program's popup menu: a mapped unmanaged window that is none of its forms nor the
// shell's own full-screen guard window.
std::optional<WindowInfo> Menu(XClient& x) {
  for (const WindowInfo& window : x.TopLevels()) {
    if (window.mapped && window.overrideRedirect && window.name != "Form1" &&
        window.name != "frmHYU" && window.name != "frmRGNCommon" && window.x >= 0 &&
        window.y >= 0 && window.width < kScreenWidth && window.height > 20) {
      return window;
    }
  }
  return std::nullopt;
}

// How many pixels of the pad's rectangle differ from the mound on the witness.
int PadPixelsAmiss(const Image& shot) {
  static const std::vector<std::uint32_t> picture = mound::Picture();
  int amiss = 0;
  for (int y = 0; y < mound::kPadHeight; ++y) {
    for (int x = 0; x < mound::kPadWidth; ++x) {
      const std::uint32_t expected =
          mound::Contains(x, y) ? picture[y * mound::kPadWidth + x] : kWitnessColour;
      if (shot.At(kPadLeft + x, kPadTop + y) != expected) ++amiss;
    }
  }
  return amiss;
}

TEST(GlimmerfallOnGnome, PadMenuVersionBoxAndExit) {
  GnomeSession session(kScreenWidth, kScreenHeight, SHELL_CONTROL_PATH);
  auto witness = session.Start(PRESS_RECORDER_PATH, {"123456", "fullscreen"},
                               {"GDK_BACKEND=wayland"});
  ASSERT_TRUE(WaitUntil([&] { return witness->Output().find("mapped") != std::string::npos; }, 10s))
      << witness->Output();
  // The shell opens on its overview; Escape leaves it for the desktop.
  session.PressKey(XK_Escape);
  std::uint32_t corner = 0;
  ASSERT_TRUE(WaitUntil(
      [&] {
        return (corner = session.Screenshot().At(kScreenWidth / 2, kScreenHeight - 1)) ==
               kWitnessColour;
      },
      10s))
      << "the witness does not cover the screen: " << std::hex << corner;

  XClient x(session.XDisplay());
  ASSERT_EQ(WorkArea(x), (std::vector<long>{0, 32, kScreenWidth, kScreenHeight - 32}));
  auto program = session.Start(GLIMMERFALL_PATH);
  std::optional<WindowInfo> pad;
  ASSERT_TRUE(WaitUntil([&] { return (pad = x.MappedNamed("Form1")).has_value(); }, 20s))
      << program->Output();

  // At the bottom of the work area, below the top bar, and seen as exactly the mound.
  constexpr mound::Box moundBox = mound::Extent();
  EXPECT_EQ(pad->x, kPadLeft + moundBox.left);
  EXPECT_EQ(pad->y, kPadTop + moundBox.top);
  int amiss = -1;
  EXPECT_TRUE(WaitUntil([&] { return (amiss = PadPixelsAmiss(session.Screenshot())) == 0; }, 10s))
      << amiss << " pixels of the pad differ from the mound";

  // The menu at the pointer, and the version box from its first item.
  const int moundX = kPadLeft + 150, moundY = kPadTop + 9;
  session.Press(moundX, moundY, 3);
  std::optional<WindowInfo> menu;
  ASSERT_TRUE(WaitUntil([&] { return (menu = Menu(x)).has_value(); }, 10s));
  session.Press(menu->x + menu->width / 2, menu->y + 14);
  std::optional<unsigned long> versionBox;
  ASSERT_TRUE(WaitUntil([&] { return (versionBox = x.ManagedNamed(kVersionBoxCaption)).has_value(); }, 10s));

  // It takes the keyboard, and Enter, its OK button's key, closes it.
  ASSERT_TRUE(WaitUntil([&] { return x.HasFocus(*versionBox); }, 10s));
  session.PressKey(XK_Return);
  ASSERT_TRUE(WaitUntil([&] { return !x.ManagedNamed(kVersionBoxCaption).has_value(); }, 10s));

  // The exit, the menu's last item, ends the program and leaves none of its windows.
  session.Press(moundX, moundY, 3);
  ASSERT_TRUE(WaitUntil([&] { return (menu = Menu(x)).has_value(); }, 10s));
  session.Press(menu->x + menu->width / 2, menu->y + menu->height - 14);
  EXPECT_EQ(program->Wait(10s), 0) << program->Output();
  EXPECT_EQ(program->Output(), "");
  EXPECT_FALSE(x.MappedNamed("Form1").has_value());
  EXPECT_TRUE(WaitUntil(
      [&] { return session.Screenshot().At(kPadLeft + 150, kPadTop + 9) == kWitnessColour; }, 10s));
}

}  // namespace
