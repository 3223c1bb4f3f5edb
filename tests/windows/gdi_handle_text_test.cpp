// Handles go through the sprite layer's Tag as signed 32-bit decimal text. GDI and USER
// handles are 32-bit values on 64-bit Windows, so what comes back from the text, sign
// extended or not, names the same object.
#include <cstdint>
#include <string>
#include <vector>

#include "win_gdi_test_support.h"

namespace win_test {
namespace {

// As the Tag writes a handle and reads it back.
template <class Handle>
Handle ThroughText(Handle handle) {
  const std::string text = std::to_string(static_cast<std::int32_t>(static_cast<std::intptr_t>(handle)));
  return Handle{static_cast<std::intptr_t>(std::stoi(text))};
}

// As code that kept only the unsigned low half would hand it back.
template <class Handle>
Handle ZeroExtended(Handle handle) {
  return Handle{static_cast<std::intptr_t>(static_cast<std::uint32_t>(static_cast<std::intptr_t>(handle)))};
}

class HandleTextTest : public GdiTest {};

TEST_F(HandleTextTest, RegionsComeBackFromTheirDecimalText) {
  // Enough regions to reach handle values with the top bit of the low half set.
  std::vector<gdi::HRGN> regions;
  for (int i = 0; i < 300; ++i) regions.push_back(gdi::CreateRectRgn(i, 0, i + 1, 2));
  for (int i = 0; i < 300; ++i) {
    const auto value = static_cast<std::intptr_t>(regions[i]);
    ASSERT_EQ(value, static_cast<std::int32_t>(value)) << "not a signed 32-bit value";
    for (const gdi::HRGN back : {ThroughText(regions[i]), ZeroExtended(regions[i])}) {
      gdi::RECT box{};
      ASSERT_EQ(gdi::GetRgnBox(back, &box), SIMPLEREGION);
      EXPECT_EQ(AsBox(box), (Box{i, 0, i + 1, 2}));
    }
  }
  for (gdi::HRGN region : regions) EXPECT_TRUE(gdi::DeleteObject(ThroughText(region)));
}

TEST_F(HandleTextTest, WindowsAndSurfacesComeBackFromTheirDecimalText) {
  const gdi::HWND window = Window();
  const gdi::HRGN shape = gdi::CreateRectRgn(1, 1, 5, 5);
  ASSERT_NE(gdi::SetWindowRgn(ThroughText(window), ThroughText(shape), FALSE), 0);
  const gdi::HRGN copy = gdi::CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(gdi::GetWindowRgn(ZeroExtended(window), copy), SIMPLEREGION);
  EXPECT_TRUE(Covers(copy, {{1, 1, 5, 5}}));
  gdi::DeleteObject(copy);

  const gdi::HDC surface = gdi::CreateSurface(3, 2);
  int width = 0, height = 0;
  EXPECT_NE(gdi::SurfacePixels(ThroughText(surface), &width, &height), nullptr);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  gdi::DeleteSurface(ThroughText(surface));
}

TEST(NativeHandleTest, OnlyTheLowHalfCountsAndIsSignExtended) {
  struct Case {
    std::intptr_t ours;
    std::uintptr_t native;
  };
  const Case cases[] = {
      {0x1234, 0x1234},
      {0x7FFFFFFF, 0x7FFFFFFF},
      {-1, ~std::uintptr_t{0}},
      {static_cast<std::intptr_t>(0x80000010u), 0xFFFFFFFF80000010u},  // zero extended
      {static_cast<std::int32_t>(0x80000010u), 0xFFFFFFFF80000010u},   // sign extended
      {(std::intptr_t{1} << 40) | 0x56, 0x56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ours);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(gdi_win32::Native(gdi::HRGN{c.ours})), c.native);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(gdi_win32::Native(gdi::HWND{c.ours})), c.native);
  }
}

}  // namespace
}  // namespace win_test
