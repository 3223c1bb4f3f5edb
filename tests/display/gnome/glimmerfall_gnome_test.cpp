// The real glimmerfall on a private GNOME Shell (Wayland, the program on Xwayland), seen the
// way a person sees it: the shell's own screenshots, presses through mutter's remote
// desktop pointer. A fullscreen native Wayland window of the test's own lies under
// everything: its colour shows where the program is see-through.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <functional>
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

std::size_t Presses(Process& witness) {
  const std::string output = witness.Output();
  std::size_t count = 0;
  for (std::size_t at = output.find("press "); at != std::string::npos;
       at = output.find("press ", at + 1)) {
    ++count;
  }
  return count;
}

// A point of the screen inside a burst window's box at least 3 pixels from every spark,
// once a burst has spread that far (a burst's box grows to some 40 pixels).
std::optional<std::pair<int, int>> BetweenTheSparks(XClient& x) {
  const std::optional<WindowInfo> burst = x.MappedNamed("frmRGNCommon");
  if (!burst || burst->width < 24 || burst->height < 24) return std::nullopt;
  const std::vector<display_probe::Rect> sparks =
      x.Shape(burst->id, display_probe::ShapeKind::kInput);
  constexpr int kClear = 3;
  for (int y = kClear; y < burst->height - kClear; ++y) {
    for (int x0 = kClear; x0 < burst->width - kClear; ++x0) {
      const bool clear = std::none_of(sparks.begin(), sparks.end(), [&](const auto& r) {
        return x0 >= r.left - kClear && x0 < r.right + kClear && y >= r.top - kClear &&
               y < r.bottom + kClear;
      });
      if (clear) return std::pair{burst->x + x0, burst->y + y};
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

TEST(GlimmerfallOnGnome, ShowsThePadPassesPressesBesideItsShapesAndEndsLeavingNothing) {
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

  // Unmanaged, the pad gets no title bar and no place in the top bar.
  EXPECT_TRUE(x.Managed().empty());
  // At the bottom of the work area, below the top bar, and seen as exactly the mound.
  constexpr mound::Box moundBox = mound::Extent();
  EXPECT_EQ(pad->x, kPadLeft + moundBox.left);
  EXPECT_EQ(pad->y, kPadTop + moundBox.top);
  int amiss = -1;
  EXPECT_TRUE(WaitUntil([&] { return (amiss = PadPixelsAmiss(session.Screenshot())) == 0; }, 10s))
      << amiss << " pixels of the pad differ from the mound";

  // A press on the mound launches a firework; a press between its sparks, inside the
  // burst window's box, reaches the window below too.
  const int moundX = kPadLeft + 150, moundY = kPadTop + 9;
  session.Press(moundX, moundY);
  std::optional<std::pair<int, int>> between;
  ASSERT_TRUE(WaitUntil([&] { return (between = BetweenTheSparks(x)).has_value(); }, 10s))
      << "no burst wide enough";
  const std::size_t beforeSparks = Presses(*witness);
  session.Press(between->first, between->second);
  EXPECT_TRUE(WaitUntil([&] { return Presses(*witness) > beforeSparks; }, 5s))
      << "the press at " << between->first << ", " << between->second
      << " between the sparks did not pass";

  // Presses inside the pad's box but beside the mound (its top-left corner, a gap of its
  // third row) reach the window below.
  for (const auto& [pressX, pressY] :
       std::vector<std::pair<int, int>>{{kPadLeft + 4, kPadTop + 4}, {kPadLeft + 290, kPadTop + 5}}) {
    const std::size_t before = Presses(*witness);
    session.Press(pressX, pressY);
    EXPECT_TRUE(WaitUntil([&] { return Presses(*witness) > before; }, 5s))
        << "the press at " << pressX << ", " << pressY << " did not pass the pad";
  }

  // A menu item, chosen by pointer: the menu at the pointer, then the item. (Measured: the
  // first press on an X window after presses on native windows is at times lost on its
  // way through mutter and Xwayland, whatever the window; then the press is made again.)
  const auto choose = [&](bool lastItem, const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 3 && !done(); ++attempt) {
      std::optional<WindowInfo> menu = Menu(x);
      if (!menu) {
        session.Press(moundX, moundY, 3);
        if (!WaitUntil([&] { return (menu = Menu(x)).has_value(); }, 3s)) continue;
      }
      session.Press(menu->x + menu->width / 2,
                    lastItem ? menu->y + menu->height - 14 : menu->y + 14);
      WaitUntil(done, 3s);
    }
    return done();
  };
  std::optional<unsigned long> versionBox;
  ASSERT_TRUE(choose(false, [&] {
    return (versionBox = x.ManagedNamed(kVersionBoxCaption)).has_value();
  })) << "no version box";

  // Of all the program's windows only the box has the shell's title bar and a place in its
  // top bar: the only one the shell manages.
  EXPECT_EQ(x.Managed(), std::vector<unsigned long>{*versionBox});

  // It takes the keyboard, and Enter, its OK button's key, closes it.
  ASSERT_TRUE(WaitUntil([&] { return x.HasFocus(*versionBox); }, 10s));
  session.PressKey(XK_Return);
  ASSERT_TRUE(WaitUntil([&] { return !x.ManagedNamed(kVersionBoxCaption).has_value(); }, 10s));

  // The exit, the menu's last item, ends the program and leaves none of its windows.
  EXPECT_TRUE(choose(true, [&] { return !program->Running(); })) << "the program runs on";
  EXPECT_EQ(program->Wait(10s), 0) << program->Output();
  EXPECT_EQ(program->Output(), "");
  EXPECT_FALSE(x.MappedNamed("Form1").has_value());
  EXPECT_TRUE(WaitUntil(
      [&] { return session.Screenshot().At(kPadLeft + 150, kPadTop + 9) == kWitnessColour; }, 10s));
}

}  // namespace

