// The scale rule every backend maps logical pixels by, at the scales desktops offer.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/device_scale.h"

namespace gdi_test {
namespace {

using platform::Box;
using platform::DeviceScale;

struct ScaleCase {
  int dpi;  // the scale is dpi / 96
  // The device pixels logical pixels 0..7 start at, and the logical size of a 1920 screen.
  int starts[8];
  int logicalOf1920;
};

const ScaleCase kCases[] = {
    {96, {0, 1, 2, 3, 4, 5, 6, 7}, 1920},
    {120, {0, 1, 2, 3, 5, 6, 7, 8}, 1536},
    {144, {0, 1, 3, 4, 6, 7, 9, 10}, 1280},
    {168, {0, 1, 3, 5, 7, 8, 10, 12}, 1097},
    {192, {0, 2, 4, 6, 8, 10, 12, 14}, 960},
    {216, {0, 2, 4, 6, 9, 11, 13, 15}, 853},
    {288, {0, 3, 6, 9, 12, 15, 18, 21}, 640},
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.dpi << " dpi"; }

class DeviceScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(DeviceScaleTest, LogicalPixelsStartWhereTheRuleSays) {
  const ScaleCase& c = GetParam();
  const DeviceScale scale(c.dpi, 96);
  EXPECT_DOUBLE_EQ(scale.Factor(), c.dpi / 96.0);
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(scale.ToDevice(x), c.starts[x]) << "logical " << x;
    EXPECT_EQ(scale.ToDevice(x), static_cast<int>(std::floor(x * c.dpi / 96.0)));
  }
  EXPECT_EQ(scale.LogicalLength(1920), c.logicalOf1920);
  EXPECT_LE(scale.ToDevice(c.logicalOf1920), 1920);
  EXPECT_GT(scale.ToDevice(c.logicalOf1920 + 1), 1920);
}

// Every device pixel, negative ones too, maps back to the one block that holds it, and
// each block is the floor or the ceiling of the scale wide.
TEST_P(DeviceScaleTest, EveryDevicePixelMapsBackToItsBlock) {
  const DeviceScale scale(GetParam().dpi, 96);
  const double s = scale.Factor();
  for (int x = -300; x < 300; ++x) {
    const int first = scale.ToDevice(x);
    const int next = scale.ToDevice(x + 1);
    EXPECT_TRUE(next - first == static_cast<int>(std::floor(s)) ||
                next - first == static_cast<int>(std::ceil(s)))
        << "logical " << x;
    for (int d = first; d < next; ++d) EXPECT_EQ(scale.ToLogical(d), x) << "device " << d;
  }
}

TEST_P(DeviceScaleTest, BoxesMapOutAndBack) {
  const DeviceScale scale(GetParam().dpi, 96);
  const Box logical{-7, 3, 303, 14};
  const Box device = scale.ToDevice(logical);
  EXPECT_EQ(device, (Box{scale.ToDevice(-7), scale.ToDevice(3), scale.ToDevice(303),
                         scale.ToDevice(14)}));
  EXPECT_EQ(scale.CoveringLogical(device), logical);
  // A device box that cuts into blocks covers the logical pixels it touches.
  EXPECT_EQ(scale.CoveringLogical({device.left + 1, device.top, device.left + 2, device.top + 1}),
            (Box{scale.ToLogical(device.left + 1), 3, scale.ToLogical(device.left + 1) + 1, 4}));
  EXPECT_EQ(scale.CoveringLogical({}), Box{});
}

INSTANTIATE_TEST_SUITE_P(Scales, DeviceScaleTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ScaleCase>& info) {
                           return "dpi" + std::to_string(info.param.dpi);
                         });

TEST(DeviceScale, IsExactAndKeptFromOneToTheLargest) {
  EXPECT_TRUE(DeviceScale().IsOne());
  EXPECT_EQ(DeviceScale(150, 120), DeviceScale(5, 4));
  EXPECT_TRUE(DeviceScale(192, 96).IsWhole());
  EXPECT_EQ(DeviceScale(192, 96).ToDevice(5), 10);
  EXPECT_FALSE(DeviceScale(180, 120).IsWhole());
  EXPECT_TRUE(DeviceScale(72, 96).IsOne());
  EXPECT_TRUE(DeviceScale(0, 96).IsOne());
  EXPECT_EQ(DeviceScale(96 * 200, 96), DeviceScale(DeviceScale::kLargest, 1));
  // A third is kept exactly, where a float would drift.
  const DeviceScale third(4, 3);
  EXPECT_EQ(third.ToDevice(3000000), 4000000);
  EXPECT_EQ(third.ToLogical(3999999), 2999999);
}

}  // namespace
}  // namespace gdi_test
