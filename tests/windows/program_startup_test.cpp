// The program started on real windows: the launch pad is the mound, at the bottom centre of
// the work area, the rocket layer waits hidden, and ending the program leaves no GDI object.
#include <gtest/gtest.h>

#include "program/program.h"
#include "program/program_state.h"
#include "platform/win32/win32_platform.h"
#include "shared/mound.h"
#include "win_gdi_test_support.h"

namespace win_test {
namespace {

const std::vector<gdi::RECT> kMound = mound::Rectangles<gdi::RECT>();

::RECT WorkArea() {
  ::RECT area{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

TEST(ProgramStartupTest, LaunchPadIsTheMoundAtTheBottomCentre) {
  win32::Win32Platform platform;
  {
    program::Program program(platform);
    program.Start();
    platform.ProcessPendingEvents();

    const ::HWND pad = gdi_win32::Native(program.State().launchPad.hwnd());
    EXPECT_TRUE(::IsWindowVisible(pad));
    // The 303 x 11 pad, whose picture's last row is empty, sits on the work area's bottom
    // edge, though Wine's SM_CYFULLSCREEN + SM_CYCAPTION exceed the screen.
    const int left = (::GetSystemMetrics(SM_CXSCREEN) - 303) / 2;
    const int top = WorkArea().bottom - 11;
    const ::HRGN shape = ScreenShape(pad);
    ::OffsetRgn(shape, -left, -top);
    EXPECT_TRUE(Covers(shape, kMound)) << "not the mound at the bottom centre";
    ::DeleteObject(shape);

    const ::HWND layer = gdi_win32::Native(program.State().rocketLayer.hwnd());
    EXPECT_FALSE(::IsWindowVisible(layer));
    ::RECT layerBounds{};
    ::GetWindowRect(layer, &layerBounds);
    EXPECT_EQ(layerBounds.left, 0);
    EXPECT_EQ(layerBounds.top, 0);
    EXPECT_EQ(layerBounds.right, ::GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(layerBounds.bottom, WorkArea().bottom);
  }
  const gdi::LiveObjects after = platform.Gdi().LiveObjects();
  EXPECT_EQ(after.regions, 0);
  EXPECT_EQ(after.brushes, 0);
  EXPECT_EQ(after.surfaces, 0);
}

}  // namespace
}  // namespace win_test
